/*
 * Turns a CSV text into a plan for reordering and renaming the main list's TV or radio sub-list,
 * then applies that plan. planCsvImport reads the text, finds the name and key columns in the
 * header and checks every data row before any matching. Each row then claims the first free,
 * not-yet-taken channel matching it by key or by name. applyCsvImport writes the renames first and
 * then the order, so the plan's positions still refer to the sub-list as it was planned.
 * importCsvFile reads the file and reports errors, counts and unmatched rows through the prompter.
 */
#include "core/io/csv_import.h"

#include "core/base/file_read.h"
#include "core/edit/sub_list_order.h"
#include "core/model/text_helpers.h"
#include "core/text/message_ids.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace cf {

namespace {

constexpr CsvLimits kLimits{};

std::string trimmed(std::string_view s) {
    // Only spaces and tabs are trimmed. A cell holding nothing else becomes empty and therefore
    // counts as absent.
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// UTF-8 (already checked by the reader) to ISO-8859-1; false for a character
// a channel name cannot hold: above U+00FF or a control character.
bool nameToLatin1(std::string_view utf8, std::string& out) {
    // A lead byte of the form 110xxxxx decodes two bytes into a code point up to U+07FF. Any other
    // byte at or above 0x80 is refused, because longer sequences always lie above U+00FF.
    out.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned b = static_cast<unsigned char>(utf8[i]);
        unsigned cp = b;
        if (b >= 0x80) {
            if ((b & 0xE0) != 0xC0 || i + 1 >= utf8.size())
                return false;
            cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            i += 2;
        } else {
            ++i;
        }
        // Refuses C0 controls, DEL and the C1 range 0x7F..0x9F, and anything beyond ISO-8859-1.
        // For example, é (C3 A9) becomes 0xE9 and is kept, while U+0100 is refused.
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp > 0xFF)
            return false;
        out.push_back(static_cast<char>(cp));
    }
    return true;
}

// The name as the box's field stores it and shows it again; a name that
// comes back otherwise does not fit (too long, or split characters).
bool nameFits(const std::string& latin1, bool newFormat) {
    // A round trip through the fixed field of kNameUnits units is the test: a name that is too
    // long or that the encoding splits comes back different.
    std::uint16_t units[kNameUnits];
    encodeName(latin1, units, newFormat);
    return decodeName(units, kNameUnits, newFormat) == latin1;
}

// The start of a UTF-8 text for a message, never cut inside a character.
std::string shortened(const std::string& utf8) {
    constexpr std::size_t kMax = 60;
    if (utf8.size() <= kMax)
        return utf8;
    std::size_t cut = kMax;
    // Steps back over continuation bytes (10xxxxxx) until the cut falls on the start of a
    // character, so the message never ends in half a character.
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    return utf8.substr(0, cut) + "...";
}

bool allOf(const std::string& s, std::size_t maxLength, int (*is)(int)) {
    // Requires between 1 and maxLength characters, all of which pass the given ctype test. An
    // empty string fails.
    return !s.empty() && s.size() <= maxLength && std::all_of(s.begin(), s.end(), [is](char c) {
        return is(static_cast<unsigned char>(c)) != 0;
    });
}

bool validPolarisation(const std::string& s) {
    // An empty cell is allowed. "-" is accepted here and is later treated as having no
    // polarisation letter.
    return s.empty() ||
           (s.size() == 1 && std::string_view("HVLR-").find(s[0]) != std::string_view::npos);
}

struct Columns {
    int name = -1;
    int frequency = -1;
    int polarisation = -1;
    int serviceId = -1;
    bool hasKey() const { return frequency >= 0 && polarisation >= 0 && serviceId >= 0; }
};

Columns columnsOf(const CsvRow& header) {
    Columns c;
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::string h = upper(trimmed(header.fields[i]));
        // Headers are compared trimmed and upper-cased, so " sid " also counts as SID.
        int* slot = h == "NAME"  ? &c.name
                    : h == "FRQ" ? &c.frequency
                    : h == "POL" ? &c.polarisation
                    : h == "SID" ? &c.serviceId
                                 : nullptr;
        // When a header repeats, its first column wins.
        if (slot != nullptr && *slot < 0)
            *slot = static_cast<int>(i);
    }
    return c;
}

// What a channel of the sub-list is matched by.
struct ChannelKey {
    // Free slots stay in the list unused, so that a key's index equals its position in the
    // sub-list.
    bool used = false;
    bool hasTransponder = false;
    unsigned frequency = 0;
    std::string polarisation; // "" for cable and terrestrial
    std::string sidDecimal, sidHex;
    std::string name; // decoded, trailing blanks removed
};

std::vector<ChannelKey> keysOf(const ChannelStore& store, bool radio) {
    std::vector<ChannelKey> keys;
    if (!store.mainList)
        return keys;
    const ListTables& list = *store.mainList;
    const std::size_t start = store.subListStart(radio);
    // The end is clamped to the channel table, and the transponder count to both the stored count
    // and the table size.
    const std::size_t end =
        std::min<std::size_t>(start + store.subListLength(radio), list.channels.size());
    const std::size_t tpCount =
        std::min<std::size_t>(store.transponderCount, list.transponders.size());
    for (std::size_t s = start; s < end; ++s) {
        const ChannelRecord& ch = list.channels[s];
        ChannelKey k;
        k.used = !ch.isFree();
        if (k.used) {
            k.name = trimRight(decodeName(ch.name(), kNameUnits, store.newListFormat));
            k.sidDecimal = formatPid(ch.serviceId(), true, false);
            k.sidHex = formatPid(ch.serviceId(), true, true);
            const unsigned t = ch.transponderIndex();
            // A channel whose transponder index lies outside that range has no transponder, so it
            // can match only by name.
            if (t < tpCount) {
                const TransponderRecord& tp = list.transponders[t];
                k.hasTransponder = true;
                k.frequency = tp.frequency();
                k.polarisation =
                    tp.isTerrestrialOrCable() ? "" : polarisationLetter(tp.polarisation());
            }
        }
        keys.push_back(std::move(k));
    }
    return keys;
}

CsvImportError errorOf(Lang lang, int id) {
    return {id, std::string(text(lang, id))};
}
template <typename... Args> CsvImportError errorOf(Lang lang, int id, Args... args) {
    return {id, formatString(text(lang, id).data(), args...)};
}

CsvImportError readerError(Lang lang, const CsvProblem& p) {
    switch (p.error) {
    case CsvError::TooLarge:
        // The size limit is shown in whole MiB, rounded down by the shift.
        return errorOf(lang, msg::CsvTooLarge, static_cast<int>(kLimits.maxBytes >> 20));
    case CsvError::NotUtf8:
        return errorOf(lang, msg::CsvNotUtf8, p.line);
    case CsvError::UnterminatedQuote:
        return errorOf(lang, msg::CsvOpenQuote, p.line);
    case CsvError::TextAfterQuote:
        return errorOf(lang, msg::CsvTextAfterQuote, p.line);
    case CsvError::QuoteInField:
        return errorOf(lang, msg::CsvQuoteInField, p.line);
    case CsvError::FieldCount:
        return errorOf(lang, msg::CsvFieldCount, p.line, p.fields, p.expected);
    case CsvError::TooManyRows:
        return errorOf(lang, msg::CsvTooManyRows, p.line, static_cast<int>(kLimits.maxRows));
    case CsvError::TooManyFields:
        return errorOf(lang, msg::CsvTooManyFields, p.line, static_cast<int>(kLimits.maxFields));
    case CsvError::FieldTooLong:
        return errorOf(lang, msg::CsvFieldTooLong, p.line, static_cast<int>(kLimits.maxFieldBytes));
    case CsvError::None:
        break;
    }
    // CsvError::None yields an empty error, which callers never reach because they test for None
    // first.
    return {};
}

// One data row, checked: what it is matched by and the name it brings.
struct RowFacts {
    bool byKey = false;
    unsigned frequency = 0;
    std::string polarisation, sid;
    bool hasName = false;
    std::string name;     // ISO-8859-1
    std::string nameCell; // UTF-8, as in the file (trimmed)
};

std::optional<CsvImportError> checkRow(const CsvRow& row, const CsvRow& header, const Columns& c,
                                       bool newFormat, Lang lang, RowFacts& f) {
    const auto cell = [&](int column) {
        return trimmed(row.fields[static_cast<std::size_t>(column)]);
    };
    const auto bad = [&](int column, const std::string& value) {
        const std::string head = trimmed(header.fields[static_cast<std::size_t>(column)]);
        return errorOf(lang, msg::CsvBadNumber, row.line, shortened(value).c_str(), head.c_str());
    };
    // The name is checked whenever the column exists and the cell is not empty, even for rows that
    // match by key, because a matched name is written as a rename.
    if (c.name >= 0) {
        f.nameCell = cell(c.name);
        f.hasName = !f.nameCell.empty();
        if (f.hasName) {
            if (!nameToLatin1(f.nameCell, f.name))
                return errorOf(lang, msg::CsvNameCharacters, row.line,
                               shortened(f.nameCell).c_str());
            if (!nameFits(f.name, newFormat))
                return errorOf(lang, msg::CsvNameTooLong, row.line, shortened(f.nameCell).c_str(),
                               static_cast<int>(kNameUnits));
        }
    }
    // Without all three key columns no row matches by key, and names alone decide.
    if (!c.hasKey())
        return std::nullopt;
    const std::string frequency = cell(c.frequency);
    const std::string polarisation = upper(cell(c.polarisation));
    const std::string sid = upper(cell(c.serviceId));
    // Frequency is up to 5 decimal digits and the service id up to 5 hex digits, so the stoul call
    // below stays at 99999 or less.
    if (!frequency.empty() && !allOf(frequency, 5, std::isdigit))
        return bad(c.frequency, frequency);
    if (!validPolarisation(polarisation))
        return bad(c.polarisation, polarisation);
    if (!sid.empty() && !allOf(sid, 5, std::isxdigit))
        return bad(c.serviceId, sid);
    // A row matches by key only when both frequency and service id are given. The polarisation may
    // be empty, which matches a channel without a letter. A row with only one of the two keys and
    // no name never matches.
    f.byKey = !frequency.empty() && !sid.empty();
    if (f.byKey) {
        f.frequency = static_cast<unsigned>(std::stoul(frequency));
        f.polarisation = polarisation == "-" ? std::string() : polarisation;
        f.sid = sid;
    }
    return std::nullopt;
}

bool keyMatches(const ChannelKey& k, const RowFacts& f) {
    if (!k.hasTransponder || k.frequency != f.frequency)
        return false;
    // "-" is what an unknown polarisation shows; it stands for no letter here.
    const std::string pol = k.polarisation == "-" ? std::string() : k.polarisation;
    // The row's service id is upper-cased and compared with both the decimal and the hex form
    // formatPid gives for the channel.
    return pol == f.polarisation && (k.sidDecimal == f.sid || k.sidHex == f.sid);
}

} // namespace

bool planCsvImport(const ChannelStore& store, bool radio, std::string_view csv, Lang lang,
                   CsvImportPlan& plan, CsvImportError& error) {
    plan = {};
    std::vector<CsvRow> rows;
    if (const CsvProblem p = readCsv(csv, rows, kLimits); p.error != CsvError::None) {
        error = readerError(lang, p);
        return false;
    }
    // Even an empty file must supply a header row, so no rows at all is an error rather than an
    // empty plan.
    if (rows.empty()) {
        error = errorOf(lang, msg::CsvNoHeader);
        return false;
    }
    const CsvRow& header = rows.front();
    const Columns columns = columnsOf(header);
    // A header with neither a name column nor all three key columns could match nothing, so the
    // whole file is refused.
    if (columns.name < 0 && !columns.hasKey()) {
        error = errorOf(lang, msg::CsvNoKeyColumns);
        return false;
    }
    // facts[r-1] belongs to rows[r], because row 0 is the header. Every row is checked before
    // matching begins, so one bad row refuses the file and nothing changes.
    std::vector<RowFacts> facts(rows.size() - 1);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (auto e = checkRow(rows[r], header, columns, store.newListFormat, lang, facts[r - 1])) {
            error = std::move(*e);
            return false;
        }
    }

    const std::vector<ChannelKey> keys = keysOf(store, radio);
    std::vector<bool> taken(keys.size(), false);
    for (std::size_t r = 0; r < facts.size(); ++r) {
        const RowFacts& f = facts[r];
        int found = -1;
        // Matching is greedy in sub-list order, and each channel can be taken once. For example,
        // with channels named ARD at positions 3 and 7, three rows named ARD claim 3, then 7, and
        // the third row is unmatched. A row with a key never falls back to its name.
        for (std::size_t p = 0; p < keys.size() && found < 0; ++p) {
            if (taken[p] || !keys[p].used)
                continue;
            if (f.byKey ? keyMatches(keys[p], f) : (f.hasName && keys[p].name == f.name))
                found = static_cast<int>(p);
        }
        if (found < 0) {
            plan.unmatched.push_back({rows[r + 1].line, f.nameCell});
            continue;
        }
        taken[static_cast<std::size_t>(found)] = true;
        plan.positions.push_back(found);
        // A rename is planned only when the name differs from the channel's decoded name with
        // trailing blanks removed.
        if (f.hasName && keys[static_cast<std::size_t>(found)].name != f.name)
            plan.renames.push_back({found, f.name});
    }
    return true;
}

void applyCsvImport(ChannelStore& store, bool radio, const CsvImportPlan& plan, ListHost& host) {
    if (!store.mainList)
        return;
    auto& channels = store.mainList->channels;
    const std::size_t start = store.subListStart(radio);
    const std::size_t length = store.subListLength(radio);
    bool renamed = false;
    for (const CsvRename& r : plan.renames) {
        // Positions outside the sub-list or past the channel table are skipped rather than
        // written.
        if (r.position < 0 || static_cast<std::size_t>(r.position) >= length ||
            start + static_cast<std::size_t>(r.position) >= channels.size())
            continue;
        encodeName(r.name, channels[start + static_cast<std::size_t>(r.position)].name(),
                   store.newListFormat);
        renamed = true;
    }
    if (renamed) {
        store.listModified = true;
        // Rows are reported only when the renamed sub-list is the one on screen. The range is
        // clamped to the channels that exist.
        if (store.mainShown() && store.radioShown == radio && length > 0)
            host.rowsChanged(0, static_cast<int>(std::min(length, channels.size() - start)) - 1);
        host.documentChanged();
    }
    (void)applySubListOrder(store, radio, orderWithFirst(store, radio, plan.positions), host);
}

Outcome importCsvFile(ChannelStore& store, const std::string& path, Prompter& prompter,
                      ListHost& host, std::vector<CsvUnmatchedRow>* unmatched) {
    if (!store.mainList)
        return Outcome::Failed;
    const Lang lang = prompter.language();
    std::vector<std::uint8_t> bytes;
    // Files over the limit are refused rather than cut short. That case reuses readerError, so the
    // message matches the reader's own size error.
    switch (readRegularFile(path, kLimits.maxBytes, OverLimit::Refuse, bytes)) {
    case FileReadResult::Ok:
        break;
    case FileReadResult::CannotOpen:
        report(prompter, msg::CannotOpenFile);
        return Outcome::Failed;
    case FileReadResult::ReadError:
        report(prompter, msg::ReadError);
        return Outcome::Failed;
    case FileReadResult::TooLarge: {
        const CsvImportError e = readerError(lang, {CsvError::TooLarge});
        prompter.message(e.id, e.text);
        return Outcome::Failed;
    }
    }
    // The plan and the apply step both act on the sub-list that is shown at this moment.
    const bool radio = store.radioShown;
    CsvImportPlan plan;
    CsvImportError error;
    const std::string_view csv(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!planCsvImport(store, radio, csv, lang, plan, error)) {
        prompter.message(error.id, error.text);
        return Outcome::Failed;
    }
    applyCsvImport(store, radio, plan, host);
    prompter.notice(formatString(text(lang, msg::CsvImported).data(),
                                 static_cast<int>(plan.positions.size()),
                                 static_cast<int>(plan.renames.size())));
    if (!plan.unmatched.empty()) {
        std::string first;
        // Names at most the first kCsvUnmatchedShown rows as "line (name)", separated by commas,
        // and ends with ", ..." when there are more. For example, seven unmatched rows give five
        // entries followed by ", ...".
        for (std::size_t i = 0; i < plan.unmatched.size() && i < kCsvUnmatchedShown; ++i) {
            const CsvUnmatchedRow& row = plan.unmatched[i];
            if (!first.empty())
                first += ", ";
            first += std::to_string(row.line);
            if (!row.name.empty())
                first += " (" + shortened(row.name) + ")";
        }
        if (plan.unmatched.size() > kCsvUnmatchedShown)
            first += ", ...";
        prompter.message(msg::CsvUnmatched,
                         formatString(text(lang, msg::CsvUnmatched).data(),
                                      static_cast<int>(plan.unmatched.size()), first.c_str()),
                         Icon::Information);
    }
    // The list is moved out only after the message above was built from it.
    if (unmatched != nullptr)
        *unmatched = std::move(plan.unmatched);
    return Outcome::Done;
}

} // namespace cf
