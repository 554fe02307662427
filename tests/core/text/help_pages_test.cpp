// The user help: both languages have the same pages with the same sections
// (anchors), every link inside the help leads to an existing page and
// anchor, and each page is a complete HTML document in its declared language.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the source tree from CHANFORGE_SOURCE_DIR and falls back to the current directory. The
// tests first assert that the directory exists, so a missing variable shows up as a clear message.
fs::path helpDir() {
    const char* src = std::getenv("CHANFORGE_SOURCE_DIR");
    return fs::path(src != nullptr ? src : ".") / "docs" / "help";
}

// Reads in binary mode so the bytes match the file exactly; a file that cannot be opened reads as
// empty.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::set<std::string> pagesOf(const std::string& lang) {
    std::set<std::string> names;
    std::error_code ec;
    // The error_code overload turns a missing directory into an empty set instead of an exception.
    // The set is sorted, so comparing two languages does not depend on listing order.
    for (const auto& entry : fs::directory_iterator(helpDir() / lang, ec)) {
        if (entry.path().extension() == ".html")
            names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(HelpPages, SameSetInBothLanguages) {
    ASSERT_TRUE(fs::is_directory(helpDir() / "en")) << "CHANFORGE_SOURCE_DIR names the source tree";
    const auto en = pagesOf("en");
    const auto de = pagesOf("de");
    // English must have index.html, and German must then have exactly the same file names.
    EXPECT_EQ(en.count("index.html"), 1u);
    EXPECT_EQ(en, de);
}

// The anchors of a page in document order; a second use of a name is kept,
// so a duplicate shows up as a difference.
std::vector<std::string> anchorsOf(const std::string& html) {
    // Built once for all pages. The word boundary keeps names like valid="x" from counting as
    // anchors. From <h2 id="setup"> it takes "setup".
    static const std::regex id(R"re(\bid="([^"]*)")re");
    std::vector<std::string> ids;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), id); it != std::sregex_iterator();
         ++it)
        ids.push_back((*it)[1].str());
    return ids;
}

TEST(HelpPages, SameSectionsInBothLanguages) {
    ASSERT_TRUE(fs::is_directory(helpDir() / "en")) << "CHANFORGE_SOURCE_DIR names the source tree";
    for (const std::string& page : pagesOf("en")) {
        SCOPED_TRACE(page);
        const std::vector<std::string> en = anchorsOf(readAll(helpDir() / "en" / page));
        const std::vector<std::string> de = anchorsOf(readAll(helpDir() / "de" / page));
        // Same anchors in the same order. Duplicates are checked in English only, and German equal
        // to English inherits that check.
        EXPECT_EQ(en, de);
        const std::set<std::string> distinct(en.begin(), en.end());
        EXPECT_EQ(distinct.size(), en.size()) << "an anchor name is used twice";
    }
}

TEST(HelpPages, LinksAndAnchorsResolve) {
    ASSERT_TRUE(fs::is_directory(helpDir() / "de")) << "CHANFORGE_SOURCE_DIR names the source tree";
    const std::regex href(R"re(href="([^"]*)")re");
    for (const std::string lang : {"en", "de"}) {
        for (const std::string& page : pagesOf(lang)) {
            SCOPED_TRACE(lang + "/" + page);
            const std::string html = readAll(helpDir() / lang / page);
            // Each page must declare its language directory as its lang, be closed, and declare
            // UTF-8.
            EXPECT_NE(html.find("<html lang=\"" + lang + "\">"), std::string::npos);
            EXPECT_NE(html.find("</html>"), std::string::npos);
            EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
            for (auto it = std::sregex_iterator(html.begin(), html.end(), href);
                 it != std::sregex_iterator(); ++it) {
                const std::string target = (*it)[1].str();
                SCOPED_TRACE(target);
                ASSERT_EQ(target.find("://"), std::string::npos) << "help stays offline";
                const auto hash = target.find('#');
                const std::string file = target.substr(0, hash);
                // An empty file part means the current page. "#setup" looks in the page itself,
                // and "a.html#x" looks in a.html of the same language.
                const fs::path path = helpDir() / lang / (file.empty() ? page : file);
                ASSERT_TRUE(fs::exists(path));
                if (hash != std::string::npos) {
                    const std::string anchor = target.substr(hash + 1);
                    // The anchor is found by plain substring search for id="name" in the target
                    // page.
                    EXPECT_NE(readAll(path).find("id=\"" + anchor + "\""), std::string::npos);
                }
            }
        }
    }
}

} // namespace
