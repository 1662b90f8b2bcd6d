#include "GameDouble.hpp"
#include "Ulv.hpp"

#include <gtest/gtest.h>

#include <string>

// Whole runs in-process: what the transcripts cannot show is the hero record at the end and how
// often the game paused for a key.

namespace {

constexpr const char* toTheTown = "s\nAnna\n2\n3\n1\n5\n";

struct PlayedRun {
    std::string description;
    std::string typed;
    int pauses;
    std::int32_t gold;
    std::int32_t weaponStrength;
    std::int32_t protection;
    std::int32_t hitPoints;
    std::int32_t combatTalent;
    std::int32_t food;
};

void PrintTo(const PlayedRun& run, std::ostream* out) { *out << run.description; }

class WholeRun : public testing::TestWithParam<PlayedRun> {};

TEST_P(WholeRun, LeavesTheHeroRecordAsTheStoryGrantedAndSold) {
    const PlayedRun& run = GetParam();
    Session session{run.typed};
    Hero hero;
    playUlv(session.console, hero);
    EXPECT_EQ(session.keys.pauses, run.pauses);
    EXPECT_EQ(hero.gold, run.gold);
    EXPECT_EQ(hero.weaponStrength, run.weaponStrength);
    EXPECT_EQ(hero.protection, run.protection);
    EXPECT_EQ(hero.hitPoints, run.hitPoints);
    EXPECT_EQ(hero.combatTalent, run.combatTalent);
    EXPECT_EQ(hero.food, run.food);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WholeRun,
    testing::Values(PlayedRun{"QuitAtTheMenu", "e\n", 1, 0, 0, 0, 100, 1, 0},
                    PlayedRun{"InputEndsAtTheMenu", "", 0, 0, 0, 0, 100, 1, 0},
                    PlayedRun{"InputEndsAtTheName", "s\n", 0, 0, 0, 0, 100, 1, 0},
                    PlayedRun{"MasterQuestionsGrantNothing", "s\nAnna\n2\n3\n1\n1 2 3 4 9\n", 1, 0,
                              0, 0, 100, 1, 0},
                    PlayedRun{"UnspentRewardReachesTheEnd", std::string{toTheTown} + "2\n4\n2\n", 2,
                              25, 2, 0, 100, 1, 0},
                    PlayedRun{"PremiumAnswerAddsAHundred", std::string{toTheTown} + "1\n4\n4\n1\n",
                              2, 125, 2, 0, 100, 1, 0},
                    PlayedRun{"UnlistedAnswerAtTheMagicianAddsNothing",
                              std::string{toTheTown} + "1\n5\n4\n1\n", 2, 25, 2, 0, 100, 1, 0},
                    PlayedRun{"GameOverPausesOnceMoreAndEnds", std::string{toTheTown} + "1\n3\n4\n",
                              2, 25, 2, 0, 100, 1, 0},
                    PlayedRun{"ShoppingChangesOnlyWhatWasPaidFor",
                              std::string{toTheTown} + "1\n4\n1 1 2 3 4\n2 2 4 1 5\n3 1 4\n4\n2\n",
                              2, 0, 2, 6, 110, 6, 1},
                    PlayedRun{"FinalWaitWithoutALineEndDoesNotPause",
                              std::string{toTheTown} + "2\n4\n2", 1, 25, 2, 0, 100, 1, 0}),
    [](const testing::TestParamInfo<PlayedRun>& param) { return param.param.description; });

} // namespace
