#pragma once
// Names for the string ids of the program's messages, questions, status texts
// and file filters, so that code reads report(p, msg::NoReply) and not a bare
// number. The numbers are the string table's (string_table.cpp) and are the
// program's own: tests and front ends recognise a message by them.

namespace cf::msg {

// Files
inline constexpr int CannotOpenFile = 102;
inline constexpr int WrongFileSize = 103;
inline constexpr int ReadError = 104;
inline constexpr int WrongFileVersion = 105;
inline constexpr int CannotCreateFile = 106;
inline constexpr int FileWriteError = 107;
inline constexpr int ReadingFile = 134;
inline constexpr int Saved = 136;     // "%1 saved."
inline constexpr int FileLabel = 147; // "File", before the text of a list file
inline constexpr int SaveChangesQuestion = 129;
inline constexpr int UnsortedSaveQuestion = 143;

// File dialogs
inline constexpr int OpenUpdateTitle = 119;
inline constexpr int ListFileFilter = 123;
inline constexpr int SaveListFilter = 135;
inline constexpr int ExportFilter = 142;
inline constexpr int SoftwareFilter = 144;
inline constexpr int OpenSoftwareTitle = 145;
inline constexpr int TeletextFileFilter = 168;
inline constexpr int TextFileFilter = 169;
inline constexpr int BitmapFileFilter = 170;
inline constexpr int SettingsFileFilter = 194;
inline constexpr int DvbFileFilter = 200;

// The serial line and the box
inline constexpr int CannotInitPort = 108;
inline constexpr int TransferNotPossible = 121;
inline constexpr int TransferError = 122;
inline constexpr int SendListQuestion = 124;
inline constexpr int LoadListFirst = 130;
inline constexpr int NoReply = 131;
inline constexpr int WrongReply = 132;
inline constexpr int TransferInProgress = 140;
inline constexpr int SatelliteTransferFailed = 183;
inline constexpr int TransponderTransferFailed = 184;
inline constexpr int ChannelTransferFailed = 185;
inline constexpr int CannotStore = 192;
inline constexpr int SettingsFormatUnsupported = 199;
inline constexpr int BoxTypeQuestion = 201;
inline constexpr int FavouritesTransferFailed = 202;
inline constexpr int NoEventInfo = 60200;
inline constexpr int WaitingForBox = 60300;
inline constexpr int LoadedFromBox = 60301;
inline constexpr int NoFavouritesFromBox = 60302;
inline constexpr int NoSuchDevice = 60303; // "%1: there is no such device."
inline constexpr int PortPermissionDenied = 60304;
inline constexpr int PortInUse = 60305;
inline constexpr int NotSerialDevice = 60306;
inline constexpr int LineSettingsRefused = 60307;
inline constexpr int NoReplyOn = 60308; // "No reply from Box on %1."
inline constexpr int Cancelled = 60309;
inline constexpr int BoxListKept = 60310;  // where the backup of the box's list is
inline constexpr int Interrupted = 60311;  // "Interrupted by signal %1; ..."
inline constexpr int ToolHoldsBox = 60314; // "The window "%1" holds the box on %2."

// The line trace
inline constexpr int TraceCannotCreate = 61611;
inline constexpr int TraceRunning = 61612;
inline constexpr int TraceEnded = 61613;
inline constexpr int TraceFileFilter = 61614;
inline constexpr int TraceIncomplete = 61615;
inline constexpr int TraceIncompleteMark = 61616;

// Software update
inline constexpr int LoadingUpdate = 157;
inline constexpr int TransferOk = 158;
inline constexpr int StartUpdateHint = 167;

// The clipboard and the block commands
inline constexpr int CannotOpenClipboard = 109;
inline constexpr int CannotFreeClipboard = 110;
inline constexpr int CannotWriteClipboard = 111;
inline constexpr int NoRoomToPaste = 112;
inline constexpr int SelectOneToPaste = 113;
inline constexpr int NoRoomAtEndToPaste = 127;
inline constexpr int DeleteNeedsSortedNumbers = 186;
inline constexpr int CutNeedsSortedNumbers = 187;
inline constexpr int PasteNeedsSortedNumbers = 188;
inline constexpr int TranspondersAdded = 197;
inline constexpr int ChannelsNotCopied = 198;

// Editing, sorting and finding
inline constexpr int NoMatch = 114;
inline constexpr int LoadingTvList = 137;
inline constexpr int LoadingRadioList = 138;
inline constexpr int PidRangeDecimal = 152;
inline constexpr int PidRangeHex = 153;
inline constexpr int InvalidFrequency = 154;
inline constexpr int DeleteChannelQuestion = 180;
inline constexpr int NotOneBlock = 181;
inline constexpr int TransponderListFull = 189;
inline constexpr int TransponderInUse = 190;
inline constexpr int TranspondersDeleted = 191;

// Teletext and printing
inline constexpr int NoPage = 165;
inline constexpr int CannotPrint = 166;

// Words of the satellite choices
inline constexpr int UnusedWord = 195;    // "unused"
inline constexpr int SatelliteWord = 196; // "Satellite"

// Favourites
inline constexpr int FavouritesEmptiedByImport = 60845;

// Ordering like the update list, and the CSV import
inline constexpr int OrderedLikeUpdate = 62002; // matched, used channels of the sub-list
inline constexpr int CsvTooLarge = 62003;       // limit in MB
inline constexpr int CsvNotUtf8 = 62004;        // line
inline constexpr int CsvOpenQuote = 62005;      // line
inline constexpr int CsvTextAfterQuote = 62006; // line
inline constexpr int CsvQuoteInField = 62007;   // line
inline constexpr int CsvFieldCount = 62008;     // line, fields, header fields
inline constexpr int CsvTooManyRows = 62009;    // line, limit
inline constexpr int CsvTooManyFields = 62010;  // line, limit
inline constexpr int CsvFieldTooLong = 62011;   // line, limit
inline constexpr int CsvNoHeader = 62012;
inline constexpr int CsvNoKeyColumns = 62013;
inline constexpr int CsvNameTooLong = 62014;    // line, name, units
inline constexpr int CsvNameCharacters = 62015; // line, name
inline constexpr int CsvBadNumber = 62016;      // line, column, cell
inline constexpr int CsvUnmatched = 62017;      // count, first rows
inline constexpr int CsvImported = 62018;       // ordered, renamed
inline constexpr int CsvFileFilter = 62019;
inline constexpr int CsvOpenTitle = 62020;

// Anything else
inline constexpr int NotSupported = 193;
inline constexpr int LanguageNumber = 141; // "0" or "1": the text set's number

} // namespace cf::msg
