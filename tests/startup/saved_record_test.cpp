#include "startup/saved_record.h"

#include <gtest/gtest.h>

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
    r.unknown["fromANewerBuild"] = "kept";
    const std::string text = toJson(r).dump();
    Mending m;
    const TablaSettingsRecord back = settingsFromJson(json::parse(text), &m);
    EXPECT_TRUE(m.whole());
    EXPECT_EQ(back.numMonedas, 84.6);
    EXPECT_EQ(toJson(back).dump(), text);
}

TEST(SavedRecord, MissingOrUnusableMembersTakeTheirDefaultsAndTheRestIsKept) {
    Mending m;
    const TablaSettingsRecord r = settingsFromJson(json::parse(R"({"numMonedas": 500, "mundos": [1,1]})"), &m);
    EXPECT_EQ(m.repaired, (std::vector<std::string>{"soundOn", "musiOn", "mundos", "Ncoche", "coches", "CocheHUE",
                                                    "niveles", "motores", "suspensiones", "tires", "MuestraFacebook",
                                                    "MuestraTienda", "MuestraRateit", "conAnuncios", "BestTime"}));
    EXPECT_EQ(r.numMonedas, 500);
    EXPECT_EQ(r.mundos, (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));  // padded from the defaults
    EXPECT_EQ(r.BestTime.size(), 120u);

    TablaSettingsRecord wrong = TablaSettingsRecord::defaults();
    json j = toJson(wrong);
    j["numMonedas"] = "lots";
    j["niveles"] = {1, 2.5, 3};
    j["soundOn"] = 0;
    j["Ncoche"] = 7;
    Mending m2;
    wrong = settingsFromJson(j, &m2);
    EXPECT_EQ(m2.repaired, (std::vector<std::string>{"soundOn", "numMonedas", "Ncoche", "niveles"}));
    EXPECT_EQ(wrong.Ncoche, 1);
    EXPECT_EQ(wrong.numMonedas, 0);
    EXPECT_EQ(wrong.niveles, std::vector<int>(8, 1));
    EXPECT_TRUE(wrong.soundOn);
}

TEST(SavedRecord, RateRecordDefaultsAndRoundTrip) {
    Mending m;
    EXPECT_EQ(toJson(rateFromJson(json::object(), &m)).dump(), R"({"NumInvitados":0})");
    EXPECT_FALSE(m.whole());
    Mending m2;
    EXPECT_EQ(rateFromJson(json::parse(R"({"NumInvitados":5})"), &m2).NumInvitados, 5);
    EXPECT_TRUE(m2.whole());
}

#include "startup/globals.h"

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
