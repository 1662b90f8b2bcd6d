/*
 * Plays the game from a string of typed answers for each row of a table, then compares the pause
 * count and the final hero with the row's. Rows that go past the master share one prefix of
 * answers, so a change to an early question shifts the meaning of the later answers in all of
 * them.
 */
#include "GameDouble.hpp"
#include "Ulv.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

// Whole runs in-process: what the transcripts cannot show is the hero record at the end and how
// often the game paused for a key.

namespace {

// After the start and the name, each number answers one question; the closing 5 leaves the
// master's repeating one.
const std::string toTheTown = "s\nAnna\n2\n3\n1\n5\n";

// What a row leaves out of the hero record at the end is what the hero starts with.
struct PlayedRun {
    // Doubles as the test's name in GoogleTest, so it must be unique and hold only letters, digits
    // and underscores.
    std::string description;
    std::string typed;
    int pauses;
    Hero hero;
};

void PrintTo(const PlayedRun& run, std::ostream* out) { *out << run.description; }

} // namespace

// Stands outside the unnamed namespace because GoogleTest finds PrintTo by argument-dependent
// lookup, which would not look in there for a Hero.
void PrintTo(const Hero& hero, std::ostream* out) {
    *out << "{name \"" << hero.name << "\", gold " << hero.gold << ", weapon "
         << hero.weaponStrength << ", protection " << hero.protection << ", hit points "
         << hero.hitPoints << ", combat talent " << hero.combatTalent << ", food " << hero.food
         << "}";
}

namespace {

class WholeRun : public testing::TestWithParam<PlayedRun> {};

TEST_P(WholeRun, LeavesTheHeroRecordAsTheStoryGrantedAndSold) {
    const PlayedRun& run = GetParam();
    Session session{run.typed};
    Hero hero;
    playUlv(session.console, hero);
    EXPECT_EQ(session.keys.pauses, run.pauses);
    EXPECT_EQ(hero, run.hero);
}

// In the shopping row 25 gold plus the magician's 100 makes 125, all spent on food, talent, hit
// points and protection, so gold ends at 0 and the weapon stays at 2. The last row differs from
// UnspentRewardReachesTheEnd only in lacking the final line end, which costs it one pause.
INSTANTIATE_TEST_SUITE_P(
    Paths, WholeRun,
    testing::Values(
        PlayedRun{"QuitAtTheMenu", "e\n", 1, {}}, PlayedRun{"InputEndsAtTheMenu", "", 0, {}},
        PlayedRun{"InputEndsAtTheName", "s\n", 0, {}},
        PlayedRun{
            "MasterQuestionsGrantNothing", "s\nAnna\n2\n3\n1\n1 2 3 4 9\n", 1, {.name = "Anna"}},
        PlayedRun{"UnspentRewardReachesTheEnd",
                  toTheTown + "2\n4\n2\n",
                  2,
                  {.name = "Anna", .gold = 25, .weaponStrength = 2}},
        PlayedRun{"PremiumAnswerAddsAHundred",
                  toTheTown + "1\n4\n4\n1\n",
                  2,
                  {.name = "Anna", .gold = 125, .weaponStrength = 2}},
        PlayedRun{"UnlistedAnswerAtTheMagicianAddsNothing",
                  toTheTown + "1\n5\n4\n1\n",
                  2,
                  {.name = "Anna", .gold = 25, .weaponStrength = 2}},
        PlayedRun{"GameOverPausesOnceMoreAndEnds",
                  toTheTown + "1\n3\n4\n",
                  2,
                  {.name = "Anna", .gold = 25, .weaponStrength = 2}},
        PlayedRun{"ShoppingChangesOnlyWhatWasPaidFor",
                  toTheTown + "1\n4\n1 1 2 3 4\n2 2 4 1 5\n3 1 4\n4\n2\n",
                  2,
                  {.name = "Anna",
                   .gold = 0,
                   .weaponStrength = 2,
                   .protection = 6,
                   .hitPoints = 110,
                   .combatTalent = 6,
                   .food = 1}},
        PlayedRun{"FinalWaitWithoutALineEndDoesNotPause",
                  toTheTown + "2\n4\n2",
                  1,
                  {.name = "Anna", .gold = 25, .weaponStrength = 2}}),
    [](const testing::TestParamInfo<PlayedRun>& param) { return param.param.description; });

} // namespace
