/*
 * Checks that the level text writer and parser agree with each other and with exact expected text.
 * Small sample levels are written, parsed back and compared both by value and byte for byte, and
 * loosened or reordered text must give the same levels. Malformed texts are put together from the
 * writer's own head and tail, so the line each error must name can be counted from known text.
 * File names are only labels handed to the parser, which its errors have to quote.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "levels/level_text_parser.h"
#include "levels/level_text_writer.h"
#include "levels/world_module.h"

namespace {

using levels::perfil;

// Twenty small levels with values of every sign and size the layout must carry.
levels::WorldModule sampleModule() {
    // Level n gets n + 2 points, from 3 in level 1 to 22 in level 20, so no two levels look alike.
    // The first x stays 0 and later ones are shifted by n: level 2 starts 0, 39, 76. Level 7 also
    // carries negative heights, such as 181 + 29 - 1000 = -790 at its second point.
    std::array<perfil, levels::kLevelsPerWorld> lv;
    for (int n = 1; n <= levels::kLevelsPerWorld; ++n) {
        perfil& p = lv[static_cast<std::size_t>(n - 1)];
        for (int i = 0; i < n + 2; ++i) {
            p.x.push_back(i * 37.0 + n * (i > 0));
            p.y.push_back(i % 3 == 0 ? 700 : 181 + 29 * i - (n == 7 ? 1000 : 0));
        }
    }
    return levels::WorldModule(lv);
}

// Builds lists longer than the parser's point limit; with times 0 the result is empty.
std::string repeated(const std::string& part, std::size_t times) {
    std::string all;
    for (std::size_t i = 0; i < times; ++i) all += part;
    return all;
}

// A whole module in which level n is `record` (given first, from line 4) and the others are the
// sample's.
std::string withLevel(int n, const std::string& record) {
    std::string text = levels::levelTextHead() + record;
    const levels::WorldModule sample = sampleModule();
    // The sample's own level n is left out, since a second record for it would be refused as given
    // twice.
    for (int k = 1; k <= levels::kLevelsPerWorld; ++k)
        if (k != n) text += levels::formatLevelRecord(sample.datosperfil(k), k);
    return text + levels::levelTextTail();
}

TEST(LevelTextWriter, ExampleRecordToTheByte) {
    // The halves 40.5 and 510.5 go down to 40 and 510.
    perfil p{{0, 40.5, 96}, {500, 510.5, 498}};
    const std::string record = levels::writeLevelRecord(p, 3);
    EXPECT_EQ(
        record,
        "if nivel == 3 then\n  perfil = {\n    x= {0, 40, 96, },\n    y= {500, 510, 498, }\n    }\nend\n");
    // 62 fixed bytes, 1 for the level digit, 14 for the values' characters and 2 after each of the
    // 6 values make 89.
    EXPECT_EQ(record.size(), 89u);
    EXPECT_EQ(levels::levelTextHead().size(), 86u);
    EXPECT_EQ(levels::levelTextTail(), "return perfil\nend\n");
    EXPECT_EQ(levels::levelTextTail().size(), 18u);
}

TEST(LevelTextWriter, RoundsHalfDownAndForcesTheFirstXToZero) {
    // Down means toward minus infinity, so 12.5 gives 12 while -0.5 gives -1 and -7.5 gives -8.
    // Just past the half, 12.51 goes up to 13.
    perfil p{{35.6, 12.5, 12.51, -0.5, -7.5}, {0, 7.5, 7.51, -12, 1000000}};
    // Formatting alone leaves the first x as it is, so 35.6 shows as 36; only writeLevelRecord
    // below turns it into 0.
    EXPECT_EQ(levels::formatLevelRecord(p, 20),
              "if nivel == 20 then\n  perfil = {\n    x= {36, 12, 13, -1, -8, },\n"
              "    y= {0, 7, 8, -12, 1000000, }\n    }\nend\n");
    const std::string saved = levels::writeLevelRecord(p, 20);
    EXPECT_EQ(p.x.front(), 0);  // the record itself changes, as the editor's save needs
    EXPECT_NE(saved.find("x= {0, 12,"), std::string::npos);
    // 62 bytes plus the digits of n plus each value's characters and 2.
    perfil empty;
    // With no points there is no first x to force to zero, and the size is just 62 plus the one
    // digit of 9.
    EXPECT_EQ(levels::writeLevelRecord(empty, 9).size(), 63u);
}

TEST(LevelText, RoundTripToTheByte) {
    const std::string text = levels::writeWorldModule(sampleModule());
    const levels::WorldModule parsed = levels::parseWorldModule(text, "perfiles2.lua");
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(parsed.datosperfil(n), sampleModule().datosperfil(n)) << n;
    // A load followed by a save without edits must leave a file in this layout unchanged.
    EXPECT_EQ(levels::writeWorldModule(parsed), text);
}

TEST(LevelTextParser, GoesByStatementsNotBlanks) {
    // The order of these replacements matters. The first turns the ", " before a closing brace
    // into blank, comma and tab, and the third looks for exactly that to drop the trailing comma.
    const std::string text = levels::writeWorldModule(sampleModule());
    // Blanks, tabs, CR LF and line breaks moved around; trailing commas dropped; y before x.
    std::string loose = std::regex_replace(text, std::regex(", "), " ,\t");
    loose = std::regex_replace(loose, std::regex("\n"), "\r\n\n");
    loose = std::regex_replace(loose, std::regex(" ,\t\\}"), "}");
    // The pattern has a blank before the 4, so the record of level 14 is not touched.
    loose = std::regex_replace(loose, std::regex("if nivel == 4 then"), "if\nnivel==4\nthen");
    const levels::WorldModule parsed = levels::parseWorldModule(loose, "loose.lua");
    // Nothing of the loose layout is kept: writing the parsed levels gives the tidy text again.
    EXPECT_EQ(levels::writeWorldModule(parsed), text);

    // One line holds the whole record, with y first, no trailing commas and a negative height, and
    // level 2 comes before level 1.
    const std::string swapped = withLevel(2, "if nivel == 2 then perfil = { y = {5, -6}, x = {0, 9} } end\n");
    const levels::WorldModule m = levels::parseWorldModule(swapped, "swapped.lua");
    EXPECT_EQ(m.datosperfil(2), (perfil{{0, 9}, {5, -6}}));
}

// What the level editor's save can write must load: fractions rounded away, x not rising, codes
// at any point, the fewest points it leaves, values out to the bounds.
TEST(LevelTextParser, AcceptsWhatTheEditorWritesUpToTheBounds) {
    // A module is built from a full array, so the sample's levels are copied out first and the
    // four special ones then replace levels 1 to 4.
    levels::WorldModule module = sampleModule();
    std::array<perfil, levels::kLevelsPerWorld> lv;
    for (int n = 1; n <= 20; ++n) lv[static_cast<std::size_t>(n - 1)] = module.datosperfil(n);
    // Here x falls from 300 to 150 and then repeats. The fractions 12.5, 300.4 and 620.6 come back
    // as 12, 300 and 621.
    lv[0] = {{0, 12.5, 300.4, 150, 150}, {700, 700, 620.6, 440, 440}};
    lv[1] = {{0, 1}, {400, 400}};
    // The bounds themselves are allowed: 1000000 either way for x and 100000 for y. One more is
    // refused in the table of malformed texts below.
    lv[2] = {{0, -1000000, 1000000}, {-100000, 100000, 0}};
    // Exactly the largest number of points still loads; one more is refused below.
    lv[3] = {std::vector<double>(levels::kMaxLevelPoints, 5),
             std::vector<double>(levels::kMaxLevelPoints, 450)};
    const levels::WorldModule parsed =
        levels::parseWorldModule(levels::writeWorldModule(levels::WorldModule(lv)), "p.lua");
    EXPECT_EQ(parsed.datosperfil(1), (perfil{{0, 12, 300, 150, 150}, {700, 700, 621, 440, 440}}));
    EXPECT_EQ(parsed.datosperfil(3), lv[2]);
    EXPECT_EQ(parsed.datosperfil(4).x.size(), levels::kMaxLevelPoints);
}

TEST(LevelTextParser, RejectsMalformedTextNamingFileAndLine) {
    const std::string head = levels::levelTextHead();  // lines 1-3
    const std::string tail = levels::levelTextTail();
    const std::string good =
        "if nivel == 1 then\n  perfil = {\n    x= {0, 40, },\n    y= {500, 510, }\n    }\nend\n";
    // The line is where the parser must place the error, counted from 1, and the message is a
    // fragment of its text. A missing level is reported at the return line: 3 head lines and 19
    // records of 6 lines make 117, hence 118. Text after the final end is reported ahead of the
    // missing levels, so completeness is judged only once the whole text has been read. Cases
    // about points and bounds use withLevel, which leaves the record under test as the only fault.
    struct Case {
        const char* name;
        std::string text;
        int line;
        const char* message;
    } cases[] = {
        {"unknown statement", head + good + "print(1)\n" + tail, 10, "unknown statement"},
        {"level 0", head + "if nivel == 0 then perfil = {x={},y={}} end\n" + tail, 4, "outside 1..20"},
        {"level 21", head + "if nivel == 21 then perfil = {x={},y={}} end\n" + tail, 4, "outside 1..20"},
        {"negative level", head + "if nivel == -3 then perfil = {x={},y={}} end\n" + tail, 4,
         "outside 1..20"},
        {"level twice", head + good + good + tail, 10, "given twice"},
        {"lengths differ",
         head + "if nivel == 1 then\n perfil = {\n x= {0, 40, },\n y= {500, }\n }\nend\n" + tail, 5,
         "different lengths"},
        {"fraction", head + "if nivel == 1 then perfil = {x={0, 12.5},y={1, 2}} end\n" + tail, 4,
         "expected a whole number, found \"12.5\""},
        {"exponent", head + "if nivel == 1 then perfil = {x={0, 1e3},y={1, 2}} end\n" + tail, 4,
         "whole number"},
        {"name as value", head + "if nivel == 1 then perfil = {x={0, a},y={1, 2}} end\n" + tail, 4,
         "whole number"},
        {"missing final end", head + good + "return perfil\n", 11, "expected \"end\", found end of file"},
        {"missing record end",
         head + "if nivel == 1 then\n  perfil = {x={0,1},y={1,2}}\nif nivel == 2 then\n" + tail, 6,
         "expected \"end\""},
        {"missing tail", head + good, 10, "\"return perfil\""},
        {"missing then", head + "if nivel == 1\n perfil = {x={},y={}} end\n" + tail, 5, "expected \"then\""},
        {"unknown list", head + "if nivel == 1 then perfil = {x={0},z={1}} end\n" + tail, 4,
         "expected \"x\" or \"y\""},
        {"missing y", head + "if nivel == 1 then perfil = {x={0}} end\n" + tail, 4, "expected a list y"},
        {"x twice", head + "if nivel == 1 then perfil = {x={0},x={1}} end\n" + tail, 4, "given twice"},
        {"text after the end", head + tail + "end\n", 6, "end of file"},
        {"wrong head", "module(...)\n" + tail, 1, "expected \",\""},
        {"filled start record",
         "module(..., package.seeall)\nfunction datosperfil (nivel)\nlocal perfil = {x={1},y={2}}\n" + tail,
         3, "two empty lists"},
        {"stray character", head + "if nivel == 1 then perfil = {x={0};y={1}} end\n" + tail, 4,
         "found \";\""},
        {"a level missing", withLevel(7, ""), 118, "level 7 is missing"},
        {"every level missing", head + tail, 4, "level 1 is missing"},
        {"empty lists", withLevel(5, "if nivel == 5 then perfil = {x={},y={}} end\n"), 4,
         "level 5 holds 0 points"},
        {"one point", withLevel(5, "if nivel == 5 then perfil = {x={0},y={500}} end\n"), 4, "at least 2"},
        {"x beyond the bound", withLevel(1, "if nivel == 1 then perfil = {x={0,\n1000001},y={1,2}} end\n"), 5,
         "x value 1000001 is beyond +/-1000000"},
        {"y beyond the bound", withLevel(1, "if nivel == 1 then perfil = {x={0,1},y={1,\n-100001}} end\n"), 5,
         "y value -100001 is beyond +/-100000"},
        {"fifteen digits", withLevel(1, "if nivel == 1 then perfil = {x={0,999999999999999},y={1,2}} end\n"),
         4, "beyond"},
        {"too many points",
         withLevel(1, "if nivel == 1 then perfil = {x={" + repeated("1,", levels::kMaxLevelPoints + 1) +
                          "},y={}} end\n"),
         4, "more than 100000 points in list x"},
        {"control byte", head + "if nivel == 1 then perfil = {x={0\x01},y={1}} end\n" + tail, 4,
         "found \"\\x01\""},
        {"long word",
         head + "if nivel == 1 then perfil = {x={0 " + std::string(5000, 'q') + "},y={1}} end\n" + tail, 4,
         "found \"qqqqqqqqqqqqqqqqqqqqqqqq...\""},
        {"text too long",
         withLevel(1, "if nivel == 1 then perfil = {x={0,1},y={1,2}} end\n" +
                          std::string(levels::kMaxLevelTextBytes, ' ')),
         1, "more than a level file holds"},
    };
    // A failed case is reported by name and the loop goes on, so one run shows every case that
    // differs.
    for (const auto& c : cases) {
        // Only LevelTextError counts as a refusal; an exception of another type is not caught here
        // and fails the test.
        try {
            levels::parseWorldModule(c.text, "perfiles3.lua");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const levels::LevelTextError& e) {
            EXPECT_EQ(e.fileName(), "perfiles3.lua") << c.name;
            EXPECT_EQ(e.line(), c.line) << c.name << ": " << e.what();
            const std::string what = e.what();
            // Searching backward from position 0 can match only at the start, so this checks that
            // the text begins with file name, line and colon.
            EXPECT_EQ(what.rfind("perfiles3.lua:" + std::to_string(c.line) + ": ", 0), 0u)
                << c.name << ": " << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << c.name << ": " << what;
        }
    }
}

}  // namespace
