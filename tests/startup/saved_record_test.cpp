/*
 * Checks how the saved records turn into JSON and back, and how the globals share the settings
 * record. Reading never rejects an object: an unusable member falls back to its default, is named
 * in the Mending passed in, and leaves the other members alone. The tests go from the defaults
 * through a clean round trip to missing, wrongly typed and out-of-range values, then to the bounds
 * that are still accepted.
 */
#include "startup/saved_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace startup;
using nlohmann::json;

TEST(SavedRecord, DefaultsHoldSixteenMembersAtFullLength) {
    const json j = toJson(TablaSettingsRecord::defaults());
    EXPECT_EQ(j.size(), 16u);
    EXPECT_EQ(j["mundos"], json({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(j["coches"], j["mundos"]);
    EXPECT_EQ(j["motores"], j["mundos"]);
    EXPECT_EQ(j["suspensiones"], j["mundos"]);
    EXPECT_EQ(j["tires"], j["mundos"]);
    EXPECT_EQ(j["CocheHUE"], json(std::vector<int>(11, 0)));
    EXPECT_EQ(j["niveles"], json(std::vector<int>(8, 1)));
    ASSERT_EQ(j["BestTime"].size(), 120u);
    // The 120 times form six blocks of 20, each starting at 100000 and ending at 290000. Block 1,
    // for example, covers indices 20 to 39.
    for (int block = 0; block < 6; ++block) {
        EXPECT_EQ(j["BestTime"][block * 20], 100000);
        EXPECT_EQ(j["BestTime"][block * 20 + 19], 290000);
    }
    EXPECT_EQ(j["numMonedas"], 0);
    EXPECT_EQ(j["Ncoche"], 1);
    EXPECT_EQ(j["soundOn"], true);
    EXPECT_EQ(j["musiOn"], true);
    EXPECT_EQ(j["MuestraFacebook"], true);
    EXPECT_EQ(j["MuestraTienda"], false);
    EXPECT_EQ(j["MuestraRateit"], false);
    EXPECT_EQ(j["conAnuncios"], true);
}

TEST(SavedRecord, AWholeRecordComesBackExactlyAsStored) {
    TablaSettingsRecord r = TablaSettingsRecord::defaults();
    r.numMonedas = 84.6;
    at1(r.mundos, 3) = 1;
    // A member this code does not know is carried along in unknown and written out again, and it
    // does not count as a repair.
    r.unknown["fromANewerBuild"] = "kept";
    const std::string text = toJson(r).dump();
    Mending m;
    const TablaSettingsRecord back = settingsFromJson(json::parse(text), &m);
    EXPECT_TRUE(m.whole());
    EXPECT_EQ(back.numMonedas, 84.6);
    // Comparing the dumped text covers every member at once, including the unknown one.
    EXPECT_EQ(toJson(back).dump(), text);
}

TEST(SavedRecord, MissingOrUnusableMembersTakeTheirDefaultsAndTheRestIsKept) {
    Mending m;
    const TablaSettingsRecord r =
        settingsFromJson(json::parse(R"({"numMonedas": 500, "mundos": [1,1]})"), &m);
    // The names come in the record's own order, not the order of the JSON. numMonedas is absent
    // because it was usable, while mundos is listed because a list that is too short counts as
    // repaired.
    EXPECT_EQ(m.repaired,
              (std::vector<std::string>{"soundOn", "musiOn", "mundos", "Ncoche", "coches", "CocheHUE",
                                        "niveles", "motores", "suspensiones", "tires", "MuestraFacebook",
                                        "MuestraTienda", "MuestraRateit", "conAnuncios", "BestTime"}));
    EXPECT_EQ(r.numMonedas, 500);
    EXPECT_EQ(r.mundos, (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));  // padded from the defaults
    EXPECT_EQ(r.BestTime.size(), 120u);

    TablaSettingsRecord wrong = TablaSettingsRecord::defaults();
    json j = toJson(wrong);
    j["numMonedas"] = "lots";
    // 2.5 is not a whole number, so that entry alone becomes 1 and 3 stays; the five absent
    // entries are filled with 1 to reach eight.
    j["niveles"] = {1, 2.5, 3};
    // A number is not taken for a boolean: 0 gives the default true, not false.
    j["soundOn"] = 0;
    j["Ncoche"] = 7;
    Mending m2;
    wrong = settingsFromJson(j, &m2);
    EXPECT_EQ(m2.repaired, (std::vector<std::string>{"soundOn", "numMonedas", "Ncoche", "niveles"}));
    EXPECT_EQ(wrong.Ncoche, 1);
    EXPECT_EQ(wrong.numMonedas, 0);
    EXPECT_EQ(wrong.niveles, (std::vector<int>{1, 1, 3, 1, 1, 1, 1, 1})) << "the bad entry alone, padded";
    EXPECT_TRUE(wrong.soundOn);
}

// Values the game never makes: each takes its default (a list's bad entry alone), named in the
// mending, while the rest of the record stays as stored.
TEST(SavedRecord, ValuesTheGameNeverMakesTakeTheirDefaults) {
    // One member set to a bad value, with a check of what the reader made of it.
    struct Case {
        const char* member;
        json value;
        std::function<bool(const TablaSettingsRecord&)> mended;
    };
    // Several lists put a usable value next to the first refused one: 21 stays in niveles and 22
    // does not, 5 stays in motores and 6 does not. A bad entry takes the default of its own
    // position, so a 0 in coches[0] turns back into 1.
    const Case cases[] = {
        {"numMonedas", 1e308, [](const auto& r) { return r.numMonedas == 0; }},
        {"numMonedas", -5, [](const auto& r) { return r.numMonedas == 0; }},
        {"numMonedas", 1e12 + 1, [](const auto& r) { return r.numMonedas == 0; }},
        {"niveles",
         {1, -5, 21, 22},
         [](const auto& r) { return r.niveles == std::vector<int>{1, 1, 21, 1, 1, 1, 1, 1}; }},
        {"motores",
         {1, 1e9, 5, -1e9, 6, -1},
         [](const auto& r) { return r.motores == std::vector<int>{1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0}; }},
        {"suspensiones",
         {1, 2, 0.5},
         [](const auto& r) { return r.suspensiones[2] == 0 && r.suspensiones[1] == 2; }},
        {"tires", {9}, [](const auto& r) { return r.tires[0] == 1; }},
        {"mundos",
         {1, 2, 1, -1},
         [](const auto& r) { return r.mundos[1] == 0 && r.mundos[2] == 1 && r.mundos[3] == 0; }},
        {"coches", {0, 1}, [](const auto& r) { return r.coches[0] == 1 && r.coches[1] == 1; }},
        {"CocheHUE",
         {40, "red", std::numeric_limits<double>::infinity()},
         [](const auto& r) { return r.CocheHUE[0] == 40 && r.CocheHUE[1] == 0 && r.CocheHUE[2] == 0; }},
        {"BestTime",
         {0, -1, 95000},
         [](const auto& r) { return r.BestTime[0] == 100000 && r.BestTime[2] == 95000; }},
    };
    for (const Case& c : cases) {
        json j = toJson(TablaSettingsRecord::defaults());
        // Set before the case's own member, so a case about the balance overwrites it and the
        // other cases can show that 250 survives.
        j["numMonedas"] = 250;
        j[c.member] = c.value;
        Mending m;
        const TablaSettingsRecord r = settingsFromJson(j, &m);
        // The member is named once, however many of its entries were bad.
        EXPECT_EQ(m.repaired, std::vector<std::string>{c.member}) << c.member << " " << c.value;
        EXPECT_TRUE(c.mended(r)) << c.member << " " << c.value;
        if (std::string(c.member) != "numMonedas") {
            EXPECT_EQ(r.numMonedas, 250) << c.member;
        }
        EXPECT_EQ(r.mundos.size(), 11u);
    }
    Mending whole;
    // The lists have their full length here, because a short one would be reported as repaired
    // whatever its values. The record returned is not needed, only the mending.
    json edge = toJson(TablaSettingsRecord::defaults());
    edge["numMonedas"] = 1e12;
    edge["niveles"] = {21, 21, 21, 21, 1, 1, 1, 1};
    edge["motores"] = {5, 5, 5, 5, 5, 5, 0, 0, 0, 0, 0};
    edge["CocheHUE"] = {-40, 320, 360, 0, 0, 0, 0, 0, 0, 0, 0};
    settingsFromJson(edge, &whole);
    EXPECT_TRUE(whole.whole()) << "the bounds themselves are usable";
}

TEST(SavedRecord, RateRecordDefaultsAndRoundTrip) {
    // An empty object still gives a usable rate record with 0, but the missing member is reported.
    Mending m;
    EXPECT_EQ(toJson(rateFromJson(json::object(), &m)).dump(), R"({"NumInvitados":0})");
    EXPECT_FALSE(m.whole());
    Mending m2;
    EXPECT_EQ(rateFromJson(json::parse(R"({"NumInvitados":5})"), &m2).NumInvitados, 5);
    EXPECT_TRUE(m2.whole());
}

#include "startup/globals.h"

// After adopt, a write through g.mundos shows in g.TablaSettings.mundos, while plain values part
// ways: the balance in g drops to 200 and the record keeps 300 until someone stores it back.
TEST(Globals, ListsAreTheRecordsOwnAndValuesAreCopies) {
    Globals g;
    TablaSettingsRecord r = TablaSettingsRecord::defaults();
    r.numMonedas = 300;
    g.adopt(r);
    at1(g.mundos, 2) = 1;  // buying a world: in the record at once
    EXPECT_EQ(at1(g.TablaSettings.mundos, 2), 1);
    g.numMonedas -= 100;  // a balance change reaches the record only when stored back
    EXPECT_EQ(g.TablaSettings.numMonedas, 300);
    g.Ncoche = 3;
    EXPECT_EQ(g.TablaSettings.Ncoche, 1);
    EXPECT_EQ(g.mundo, 1);
}
