#include "GameDouble.hpp"
#include "Ulv.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Whole runs in-process: what the transcripts cannot show is the hero record at the end and the
// pauses the game made, each with what came after it.

namespace {

const std::string toTheTown = "s\nAnna\n2\n3\n1\n5\n";

using console::AfterPause;
const std::vector<AfterPause> onlyBeforeLeaving{AfterPause::gameEnds};
const std::vector<AfterPause> onlyAfterTheName{AfterPause::storyGoesOn};
const std::vector<AfterPause> afterTheNameAndAtTheEnd{AfterPause::storyGoesOn,
                                                      AfterPause::gameEnds};

// The hero record at the end of a run; what a row leaves out is what the hero starts with.
struct HeroAtTheEnd {
    std::int32_t gold = 0;
    std::int32_t weaponStrength = 0;
    std::int32_t protection = 0;
    std::int32_t hitPoints = 100;
    std::int32_t combatTalent = 1;
    std::int32_t food = 0;
};

struct PlayedRun {
    std::string description;
    std::string typed;
    std::vector<AfterPause> pauses;
    HeroAtTheEnd hero;
};

void PrintTo(const PlayedRun& run, std::ostream* out) { *out << run.description; }

class WholeRun : public testing::TestWithParam<PlayedRun> {};

TEST_P(WholeRun, LeavesTheHeroRecordAsTheStoryGrantedAndSold) {
    const PlayedRun& run = GetParam();
    Session session{run.typed};
    Hero hero;
    playUlv(session.console, hero);
    EXPECT_EQ(session.keys.afterPauses, run.pauses);
    EXPECT_EQ(hero.gold, run.hero.gold);
    EXPECT_EQ(hero.weaponStrength, run.hero.weaponStrength);
    EXPECT_EQ(hero.protection, run.hero.protection);
    EXPECT_EQ(hero.hitPoints, run.hero.hitPoints);
    EXPECT_EQ(hero.combatTalent, run.hero.combatTalent);
    EXPECT_EQ(hero.food, run.hero.food);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WholeRun,
    testing::Values(
        PlayedRun{"QuitAtTheMenu", "e\n", onlyBeforeLeaving, {}},
        PlayedRun{"InputEndsAtTheMenu", "", {}, {}}, PlayedRun{"InputEndsAtTheName", "s\n", {}, {}},
        PlayedRun{
            "MasterQuestionsGrantNothing", "s\nAnna\n2\n3\n1\n1 2 3 4 9\n", onlyAfterTheName, {}},
        PlayedRun{"UnspentRewardReachesTheEnd",
                  toTheTown + "2\n4\n2\n",
                  afterTheNameAndAtTheEnd,
                  {.gold = 25, .weaponStrength = 2}},
        PlayedRun{"PremiumAnswerAddsAHundred",
                  toTheTown + "1\n4\n4\n1\n",
                  afterTheNameAndAtTheEnd,
                  {.gold = 125, .weaponStrength = 2}},
        PlayedRun{"UnlistedAnswerAtTheMagicianAddsNothing",
                  toTheTown + "1\n5\n4\n1\n",
                  afterTheNameAndAtTheEnd,
                  {.gold = 25, .weaponStrength = 2}},
        PlayedRun{"GameOverPausesOnceMoreAndEnds",
                  toTheTown + "1\n3\n4\n",
                  afterTheNameAndAtTheEnd,
                  {.gold = 25, .weaponStrength = 2}},
        PlayedRun{"ShoppingChangesOnlyWhatWasPaidFor",
                  toTheTown + "1\n4\n1 1 2 3 4\n2 2 4 1 5\n3 1 4\n4\n2\n",
                  afterTheNameAndAtTheEnd,
                  {.gold = 0,
                   .weaponStrength = 2,
                   .protection = 6,
                   .hitPoints = 110,
                   .combatTalent = 6,
                   .food = 1}},
        PlayedRun{"FinalWaitWithoutALineEndDoesNotPause",
                  toTheTown + "2\n4\n2",
                  onlyAfterTheName,
                  {.gold = 25, .weaponStrength = 2}}),
    [](const testing::TestParamInfo<PlayedRun>& param) { return param.param.description; });

} // namespace
