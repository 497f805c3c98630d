// Project texts as a person writes them by hand: short ones take the defaults, unknown keys are
// reported, and every text that cannot be taken is refused with its line and column.
#include "CaseName.h"
#include "Examples.h"
#include "project/ProjectFormat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <toml++/toml.h>

namespace scrivlet {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Relative paths in a project are taken from this folder: "../shared/notes.htm" becomes
// "/books/shared/notes.htm". formatProject is given the same folder, so reading and writing share
// one base.
const std::string folder = "/books/trip";

// 'piece' written 'count' times, as deep texts are built.
std::string repeated(std::string_view piece, int count)
{
    // A count of zero or less gives an empty text.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// The refusal of a text nested too deep, at its line and column.
std::string tooDeepAt(int line, int column)
{
    // The place is that of the 65th level, the first one over the limit. In a header that starts
    // "[a.a.a" the keys stand in columns 2, 4, 6 and so on, so the 65th is at column 130; the same
    // run without the bracket puts it at 129. The tests compare the whole message, so a new
    // wording is changed here once for all the depth cases.
    return "line " + std::to_string(line) + ", column " + std::to_string(column)
        + ": tables, dotted keys and arrays are nested more than 64 levels deep here; a project is never this deep.";
}

TEST(ProjectRead, aShortHandWrittenProjectKeepsTheOtherDefaults)
{
    // The lines end in CR LF and the quotes are mixed, since TOML takes both kinds. TOML drops a
    // line break that directly follows the opening ''', so the body begins at <p>one</p>, while
    // the break inside it stays.
    const ProjectRead read = parseProject("format = 1\r\n"
                                          "[book]\r\n"
                                          "sources = ['day 1.txt', \"../shared/notes.htm\", '/abs/x.txt']\r\n"
                                          "save_folder = 'out/'\r\n"
                                          "[style]\r\n"
                                          "back_color = 255\r\n"
                                          "text_font = { size = 2 }\r\n"
                                          "[[html]]\r\n"
                                          "title = 'foot'\r\n"
                                          "placement = 'Bottom'\r\n"
                                          "body = '''\r\n<p>one</p>\r\n<p>two</p>'''\r\n",
                                          folder);
    ASSERT_EQ(read.error, "");
    EXPECT_THAT(read.warnings, IsEmpty());
    // Starting from default settings makes the comparison cover what the text leaves out:
    // text_font gives a size alone, so its face and colour must still be the default ones.
    BookSettings expected;
    // The ".." is folded away against the folder, and the absolute path is kept as it is.
    expected.sourceFiles = {"/books/trip/day 1.txt", "/books/shared/notes.htm", "/abs/x.txt"};
    expected.saveFolder = "/books/trip/out/";
    expected.backColor = 255;
    expected.textFont.size = 2;
    expected.htmlIncludes = {{"foot", "<p>one</p>\r\n<p>two</p>", HtmlPlacement::Bottom}};
    EXPECT_TRUE(read.settings == expected);
    // Compared once more by itself because EXPECT_EQ prints both texts when they differ, where
    // EXPECT_TRUE above can only say false.
    EXPECT_EQ(read.settings.htmlIncludes.at(0).body, expected.htmlIncludes.at(0).body);
}

// The settings that examples/every-key.scrivlet, a project written by hand with every key, opens
// to in 'folder'. A key added to projects is added there and here.
BookSettings everyKeySettings()
{
    // Values are chosen to differ from the defaults, which the test of key names below checks.
    // Paths are given as they stand after reading: absolute, with the folder already in front.
    BookSettings s;
    s.saveFolder = "/books/trip/out/Bücher/";
    s.leadName = "Kapitel_";
    s.previewOnSelect = false;
    s.sourceFiles = {"/books/trip/day 1.txt", "/books/shared/notes.htm", "/abs/x.txt"};
    s.outputs = BookOutputs::PagesAndEpub;
    s.backColor = 0x563412; // #123456: red is the lowest byte
    // 0xEFCDAB is #ABCDEF in the same byte order: 0xAB, the lowest byte, is red.
    s.textFont = {"DejaVu Sans", 4, 0xEFCDAB};
    s.titleFont = {"Noto Serif", 7, 255};
    s.indexFileName = "inhalt.html";
    // The two blanks in a row belong to the title and must come through reading.
    s.indexTitle = "Mein  Buch";
    s.noRealign = true;
    s.cutTitleFromText = true;
    s.dropRepeatRuns = true;
    s.repeatLimit = 9;
    s.epub = {"/books/trip/out/buch.epub", "de-CH", "Zoë Müller", "/books/trip/pics/cover.jpg"};
    s.pictureIncludes = {{"/books/trip/pics/map.png", PicturePlacement::BottomCenter, 320, 200},
                         {"/usr/share/pics/logo.gif", PicturePlacement::TopRight, 0, 0}};
    s.htmlIncludes = {{"Fußzeile", "<hr>\r\n<p>Ende</p>", HtmlPlacement::Bottom}, {"head", "<b>kurz</b>", HtmlPlacement::Top}};
    return s;
}

// Every key of a project text, by its path from the top ("style.text_font.face"), with its value
// as TOML writes it. The tables of an array of tables give their keys under the array's name.
void collectKeys(const toml::table& table, const std::string& prefix, std::map<std::string, std::string>& keys)
{
    // Calls itself with the path so far and a dot: by way of "style." and "style.text_font." it
    // arrives at "style.text_font.face". A table adds no entry of its own, so an empty one leaves
    // no trace.
    for (const auto& [key, node] : table) {
        const std::string path = prefix + std::string(key.str());
        if (const toml::table* inner = node.as_table()) {
            collectKeys(*inner, path + ".", keys);
        } else if (const toml::array* list = node.as_array(); list && !list->empty() && list->is_array_of_tables()) {
            // The tables of one array share a path, so a later one overwrites the value of an
            // earlier one: of two HTML blocks, html.title keeps the last title. The names are
            // still complete when the tables hold different keys.
            for (const toml::node& entry : *list)
                collectKeys(*entry.as_table(), path + ".", keys);
        } else {
            // Plain values arrive here, and so do empty arrays and arrays of other things than
            // tables, such as book.sources; each is kept whole as one value.
            std::ostringstream value;
            // Writes the node as TOML with its quotes, so the text '1' and the number 1 stay
            // different.
            value << toml::node_view<const toml::node>(node);
            keys[path] = value.str();
        }
    }
}

std::map<std::string, std::string> keysOf(std::string_view text)
{
    // The map sorts by path, so two texts that give their keys in different orders can still be
    // compared.
    std::map<std::string, std::string> keys;
    collectKeys(toml::parse(text), {}, keys);
    return keys;
}

std::vector<std::string> namesOf(const std::map<std::string, std::string>& keys)
{
    std::vector<std::string> names;
    for (const auto& [name, value] : keys)
        names.push_back(name);
    return names;
}

TEST(ProjectRead, theHandWrittenProjectWithEveryKeyOpensToItsSettings)
{
    const ProjectRead read = parseProject(test::example("every-key.scrivlet"), folder);
    ASSERT_EQ(read.error, "");
    EXPECT_THAT(read.warnings, IsEmpty());
    const BookSettings expected = everyKeySettings();
    // Compared as texts first, because a failure then prints the differing lines. The comparison
    // of the settings themselves also catches a field that formatProject does not write.
    EXPECT_EQ(formatProject(read.settings, folder).text, formatProject(expected, folder).text);
    EXPECT_TRUE(read.settings == expected);
}

// A key renamed in the reader and the writer alike would pass every save-and-open test; the
// hand-written project keeps the old name, and with it every project already saved.
TEST(ProjectRead, theHandWrittenProjectHoldsEveryKeyAwayFromItsDefaultAndDocumented)
{
    // One list of names comes from the writer and the other from the file, so a key missing on
    // either side fails: a new key forgotten in the example, or an old one that the writer now
    // calls something else.
    const auto written = keysOf(formatProject(everyKeySettings(), folder).text);
    const auto byHand = keysOf(test::example("every-key.scrivlet"));
    EXPECT_THAT(namesOf(byHand), testing::ContainerEq(namesOf(written)));

    // A key that the default project's text does not hold at all counts as away from its default.
    const auto defaults = keysOf(formatProject(BookSettings(), folder).text);
    // readBytes gives "<missing>" when the page cannot be read; every key is then listed as
    // undocumented and the test fails.
    const std::string documentation = test::readBytes(SCRIVLET_PROJECT_FORMAT_PAGE);
    std::vector<std::string> keptDefaults;
    std::vector<std::string> undocumented;
    for (const auto& [name, value] : written) {
        // The format key has the same value in both texts, so this check passes over it; it must
        // still be documented.
        if (const auto byDefault = defaults.find(name);
            name != "format" && byDefault != defaults.end() && byDefault->second == value)
            keptDefaults.push_back(name);
        // The backquotes keep a longer key that merely contains this name from counting as its
        // documentation.
        if (documentation.find("`" + name + "`") == std::string::npos)
            undocumented.push_back(name);
    }
    EXPECT_THAT(keptDefaults, IsEmpty()) << "a key at its default cannot show that it was read";
    EXPECT_THAT(undocumented, IsEmpty()) << "docs/project-format.md names every key";
}

TEST(ProjectRead, unknownKeysAreReportedWithTheirPlace)
{
    const ProjectRead read = parseProject("format = 1\n"
                                          "colour = 'red'\n"
                                          "[book]\n"
                                          "lead_name = 'Trip'\n"
                                          "subtitle = 'x'\n"
                                          "[style.text_font]\n"
                                          "weight = 'bold'\n"
                                          "[extras]\n",
                                          folder);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.settings.leadName, "Trip");
    EXPECT_THAT(read.warnings,
                ElementsAre("line 5, column 1: the key \"book.subtitle\" is not known to this version and is left out.",
                            "line 7, column 1: the key \"style.text_font.weight\" is not known to this version and is left out.",
                            "line 2, column 1: the key \"colour\" is not known to this version and is left out.",
                            "line 8, column 2: the key \"extras\" is not known to this version and is left out."));
}

TEST(ProjectRead, bracketsAndDotsInStringsAndCommentsDoNotNest)
{
    // 64 levels: a header of 32 keys, a key of 30 parts and two arrays; the other brackets and dots are text.
    const std::string text = "format = 1\n# " + repeated("[{", 100) + "\n[book]\nlead_name = \"" + repeated("a.[{", 100) + "\"\n["
        + repeated("t.", 31) + "'t.t' ]\n" + repeated("k.", 29) + R"("k.]" = [ [ ''')" + repeated("[\n.", 100)
        + R"(''', """a\"""""], # )" + repeated("[", 100) + "\n  { a = 1 } ]\n";
    // The limit is met exactly: 31 times "t." and the quoted 't.t' make 32 header keys, 29 times
    // "k." and the quoted "k.]" make 30 parts, and two arrays bring it to 64. The inline table
    // stands in the outer array only, so its key a is at 32 + 30 + 1 + 1 = 64 as well. One bracket
    // or dot counted from a string or comment could push this over the limit.
    const ProjectRead read = parseProject(text, folder);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.settings.leadName, repeated("a.[{", 100));
    // The unknown table is reported once by its top key, not again for the levels below it.
    EXPECT_THAT(read.warnings, ElementsAre(HasSubstr("the key \"t\" is not known")));
}

// One row of the table below. The name becomes part of the test's name through caseName, so it
// must be unique and made of letters, digits and underscores; the error is the whole message, not
// a part of it.
struct BadProject {
    std::string name;
    std::string text;
    std::string error;
};

class BadProjectText : public testing::TestWithParam<BadProject> { };

TEST_P(BadProjectText, isRefusedWithAClearMessage)
{
    const ProjectRead read = parseProject(GetParam().text, folder);
    EXPECT_EQ(read.error, GetParam().error);
    // A refused text leaves nothing behind: in twoBlocksOfOneTitle the first block is complete,
    // and still the settings must equal the defaults.
    EXPECT_TRUE(read.settings == BookSettings());
    EXPECT_THAT(read.warnings, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadProjectText,
    testing::Values(
        BadProject{"syntaxErrorNamesLineAndColumn", "format = 1\n[book]\nlead_name = 'open\n",
                   "line 3, column 18: Error while parsing literal string: control characters other than TAB (U+0009) are "
                   "explicitly prohibited"},
        BadProject{"newerFormatIsRefused", "format = 2\n[book]\nfuture = true\n",
                   "The project was saved by a newer version of Scrivlet (format 2); this version reads format 1 and "
                   "older. Open it with a newer Scrivlet."},
        BadProject{"noFormatKey", "[book]\nlead_name = 'x'\n", "The file has no \"format\" key: it is not a Scrivlet project."},
        BadProject{"formatNotANumber", "format = '1'\n", "line 1, column 10: \"format\" must be a whole number from 1 up."},
        BadProject{"textOfWrongKind", "format = 1\n[book]\nlead_name = 3\n",
                   "line 3, column 13: \"book.lead_name\" must be a text in quotes."},
        BadProject{"flagOfWrongKind", "format = 1\n[cleanup]\nno_realign = 'yes'\n",
                   "line 3, column 14: \"cleanup.no_realign\" must be true or false."},
        BadProject{"numberBeyond32Bits", "format = 1\n[cleanup]\nrepeat_limit = 2147483648\n",
                   "line 3, column 16: \"cleanup.repeat_limit\" must be a whole number from -2147483648 to 2147483647."},
        BadProject{"fontSizeOutsideOneToSeven", "format = 1\n[style]\ntitle_font = { size = 8 }\n",
                   "line 3, column 23: \"style.title_font.size\" must be a whole number from 1 to 7."},
        BadProject{"colourNotAColour", "format = 1\n[style]\nback_color = '#12345'\n",
                   "line 3, column 14: \"style.back_color\" must be a colour \"#RRGGBB\" or a number from 0 to 16777215."},
        BadProject{"sourceNotAText", "format = 1\n[book]\nsources = ['a.txt', 2]\n",
                   "line 3, column 21: \"book.sources\" must hold texts in quotes only."},
        BadProject{"outputsUnknown", "format = 1\n[book]\noutputs = 'pdf'\n",
                   "line 3, column 11: \"book.outputs\" must be \"pages\", \"epub\" or \"pages and epub\"."},
        BadProject{"placementUnknown", "format = 1\n[[picture]]\npath = 'a.png'\nplacement = 'Middle'\n",
                   "line 4, column 13: \"picture.placement\" must be TopLeft, TopRight, TopCenter, BottomLeft, "
                   "BottomRight or BottomCenter."},
        BadProject{"sectionNotATable", "format = 1\nstyle = 3\n", "line 2, column 9: \"style\" must be a table."},
        // A key's depth counts its table header's keys, its own dotted parts and the arrays around it.
        BadProject{"fiftyThousandDottedLevelsInAHeader", "format = 1\n[" + repeated("a.", 49999) + "a]\n", tooDeepAt(2, 130)},
        BadProject{"dottedKeyOfSixtyFiveParts", "format = 1\n" + repeated("k.", 64) + "k = 1\n", tooDeepAt(2, 129)},
        BadProject{"arraysInArrays", "format = 1\nx = " + repeated("[", 300) + repeated("]", 300) + "\n", tooDeepAt(2, 68)},
        BadProject{"inlineTablesInInlineTables", "format = 1\nx = " + repeated("{ t = ", 70) + "1" + repeated("}", 70) + "\n",
                   tooDeepAt(2, 5 + 6 * 63 + 2)},
        BadProject{"headerKeyAndArraysAddUp",
                   "format = 1\n[[" + repeated("t.", 29) + "t]]\n\n  " + repeated("k . ", 29) + "k = [\n  [ [ [ ] ] ]\n]\n",
                   tooDeepAt(5, 7)},
        BadProject{"twoBlocksOfOneTitle", "format = 1\n[[html]]\ntitle = 'a'\nbody = 'x'\n[[html]]\ntitle = 'a'\nbody = 'y'\n",
                   "line 5, column 1: \"html.title\" must be given, and differ from the title of every other block."}),
    test::caseName);

} // namespace
} // namespace scrivlet
