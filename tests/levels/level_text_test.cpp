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

TEST(LevelTextWriter, ExampleRecordToTheByte) {
    perfil p{{0, 40.5, 96}, {500, 510.5, 498}};
    const std::string record = levels::writeLevelRecord(p, 3);
    EXPECT_EQ(record,
              "if nivel == 3 then\n  perfil = {\n    x= {0, 40, 96, },\n    y= {500, 510, 498, }\n    }\nend\n");
    EXPECT_EQ(record.size(), 89u);
    EXPECT_EQ(levels::levelTextHead().size(), 86u);
    EXPECT_EQ(levels::levelTextTail(), "return perfil\nend\n");
    EXPECT_EQ(levels::levelTextTail().size(), 18u);
}

TEST(LevelTextWriter, RoundsHalfDownAndForcesTheFirstXToZero) {
    perfil p{{35.6, 12.5, 12.51, -0.5, -7.5}, {0, 7.5, 7.51, -12, 1000000}};
    EXPECT_EQ(levels::formatLevelRecord(p, 20),
              "if nivel == 20 then\n  perfil = {\n    x= {36, 12, 13, -1, -8, },\n"
              "    y= {0, 7, 8, -12, 1000000, }\n    }\nend\n");
    const std::string saved = levels::writeLevelRecord(p, 20);
    EXPECT_EQ(p.x.front(), 0);  // the record itself changes, as the editor's save needs
    EXPECT_NE(saved.find("x= {0, 12,"), std::string::npos);
    // 62 bytes plus the digits of n plus each value's characters and 2.
    perfil empty;
    EXPECT_EQ(levels::writeLevelRecord(empty, 9).size(), 63u);
}

TEST(LevelText, RoundTripToTheByte) {
    const std::string text = levels::writeWorldModule(sampleModule());
    const levels::WorldModule parsed = levels::parseWorldModule(text, "perfiles2.lua");
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(parsed.datosperfil(n), sampleModule().datosperfil(n)) << n;
    EXPECT_EQ(levels::writeWorldModule(parsed), text);
}

TEST(LevelTextParser, GoesByStatementsNotBlanks) {
    const std::string text = levels::writeWorldModule(sampleModule());
    // Blanks, tabs, CR LF and line breaks moved around; trailing commas dropped; y before x.
    std::string loose = std::regex_replace(text, std::regex(", "), " ,\t");
    loose = std::regex_replace(loose, std::regex("\n"), "\r\n\n");
    loose = std::regex_replace(loose, std::regex(" ,\t\\}"), "}");
    loose = std::regex_replace(loose, std::regex("if nivel == 4 then"), "if\nnivel==4\nthen");
    const levels::WorldModule parsed = levels::parseWorldModule(loose, "loose.lua");
    EXPECT_EQ(levels::writeWorldModule(parsed), text);

    const std::string swapped = levels::levelTextHead() +
                                "if nivel == 2 then perfil = { y = {5, -6}, x = {0, 9} } end\n" +
                                levels::levelTextTail();
    const levels::WorldModule m = levels::parseWorldModule(swapped, "swapped.lua");
    EXPECT_EQ(m.datosperfil(2), (perfil{{0, 9}, {5, -6}}));
    EXPECT_TRUE(m.datosperfil(1).x.empty());
}

TEST(LevelTextParser, RejectsMalformedTextNamingFileAndLine) {
    const std::string head = levels::levelTextHead();  // lines 1-3
    const std::string tail = levels::levelTextTail();
    const std::string good = "if nivel == 1 then\n  perfil = {\n    x= {0, 40, },\n    y= {500, 510, }\n    }\nend\n";
    struct Case {
        const char* name;
        std::string text;
        int line;
        const char* message;
    } cases[] = {
        {"unknown statement", head + good + "print(1)\n" + tail, 10, "unknown statement"},
        {"level 0", head + "if nivel == 0 then perfil = {x={},y={}} end\n" + tail, 4, "outside 1..20"},
        {"level 21", head + "if nivel == 21 then perfil = {x={},y={}} end\n" + tail, 4, "outside 1..20"},
        {"negative level", head + "if nivel == -3 then perfil = {x={},y={}} end\n" + tail, 4, "outside 1..20"},
        {"level twice", head + good + good + tail, 10, "given twice"},
        {"lengths differ", head + "if nivel == 1 then\n perfil = {\n x= {0, 40, },\n y= {500, }\n }\nend\n" + tail, 5,
         "different lengths"},
        {"fraction", head + "if nivel == 1 then perfil = {x={0, 12.5},y={1, 2}} end\n" + tail, 4,
         "expected a whole number, found \"12.5\""},
        {"exponent", head + "if nivel == 1 then perfil = {x={0, 1e3},y={1, 2}} end\n" + tail, 4, "whole number"},
        {"name as value", head + "if nivel == 1 then perfil = {x={0, a},y={1, 2}} end\n" + tail, 4, "whole number"},
        {"missing final end", head + good + "return perfil\n", 11, "expected \"end\", found end of file"},
        {"missing record end", head + "if nivel == 1 then\n  perfil = {x={0},y={1}}\nif nivel == 2 then\n" + tail, 6,
         "expected \"end\""},
        {"missing tail", head + good, 10, "\"return perfil\""},
        {"missing then", head + "if nivel == 1\n perfil = {x={},y={}} end\n" + tail, 5, "expected \"then\""},
        {"unknown list", head + "if nivel == 1 then perfil = {x={0},z={1}} end\n" + tail, 4, "expected \"x\" or \"y\""},
        {"missing y", head + "if nivel == 1 then perfil = {x={0}} end\n" + tail, 4, "expected a list y"},
        {"x twice", head + "if nivel == 1 then perfil = {x={0},x={1}} end\n" + tail, 4, "given twice"},
        {"text after the end", head + tail + "end\n", 6, "end of file"},
        {"wrong head", "module(...)\n" + tail, 1, "expected \",\""},
        {"filled start record", "module(..., package.seeall)\nfunction datosperfil (nivel)\nlocal perfil = {x={1},y={2}}\n" + tail,
         3, "two empty lists"},
        {"stray character", head + "if nivel == 1 then perfil = {x={0};y={1}} end\n" + tail, 4, "found \";\""},
    };
    for (const auto& c : cases) {
        try {
            levels::parseWorldModule(c.text, "perfiles3.lua");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const levels::LevelTextError& e) {
            EXPECT_EQ(e.fileName(), "perfiles3.lua") << c.name;
            EXPECT_EQ(e.line(), c.line) << c.name << ": " << e.what();
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("perfiles3.lua:" + std::to_string(c.line) + ": ", 0), 0u) << c.name << ": " << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << c.name << ": " << what;
        }
    }
}

}  // namespace
