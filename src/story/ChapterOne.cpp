/*
 * Tells the first chapter in three scenes that play runs in order: an arrival with one choice, a
 * walk to the master's house, and a round of questions that ends in a reward. The scenes share
 * only the Run: they write to its console, and the last one also changes its hero. When the input
 * ends at a question, ask sets run.over and play skips the scenes that remain. Some texts carry
 * {name}, so the prologue, which hands the name to the console, has to be played first.
 */
#include "story/Scenes.hpp"

namespace {

// Nachtdorn's reward for the hero who gives in, as he says it and as the hero gets it.
constexpr std::int32_t mastersGold = 25;
// Added to the strength the hero already has, because grantReward uses +=: a hero at 0 comes out
// at 2. A weapon bought through buy sets the strength to 4 instead, whatever it was before.
constexpr std::int32_t mastersSwordStrength = 2;

void arriveInTheOtherWorld(Run& run) {
    console::Console& console = run.console;
    console.block(
        {"******************", "* Kapitel 1      *", "* Die Anderswelt *", "******************"});

    console.lines({
        "Als du dich umschaust, findest du dich in einer seltsamen, virtuell wirkenden Welt "
        "wieder.",
        "Das liegt am gewaltigen Bump-Mapping und am fehlenden Anti-Aliasing: Selbst die Wolken "
        "haben hier Treppenstufen.",
    });

    // The replies are initializer_lists, which point at their elements without owning them; since
    // the table is static, the arrays behind it last as long as it does. A reply written without a
    // gap gets Gap::block from Lines, while an option with no reply at all gets Gap::none from
    // Option.
    static constexpr Option choices[] = {
        {"Folge Mr. Fennrik gehorsam.",
         {{"Zufrieden reibt sich dein Entführer die Hände. 'So ist es recht, Kleiner. Dann mal "
           "los.'"}}},
        // Straight into the march: no empty line after these two.
        {"Leiste Widerstand",
         {{
              "'Mach keinen Ärger', knurrt dein Entführer. 'Der einzige Weg hier raus führt "
              "über uns.'",
              "Vorerst bleibt dir wohl keine andere Wahl. Widerwillig folgst du ihm.",
          },
          Gap::none}},
    };
    // Neither option has an act, so the answer changes the lines told and nothing in the hero:
    // both ways lead into meetTheMaster.
    ask(run, {.asking = {{"Mr. Fennrik steht neben dir und grinst hämisch. 'Wir sind da. Jetzt "
                          "folgst du mir zu meinem Meister.'"}},
              .options = choices});
}

void meetTheMaster(Run& run) {
    console::Console& console = run.console;
    console.block({
        "Ihr marschiert eine halbe Ewigkeit, bis endlich ein prächtig aussehendes Haus vor euch "
        "auftaucht.",
        "Mr. Fennrik klopft viermal an (offenbar das Passwort), die Tür geht auf, und ihr tretet "
        "gemeinsam ein.",
        "Der Diener, der geöffnet hat, führt euch in eine große Halle, in der bereits ein gut "
        "gebauter Edelmann auf euch wartet.",
    });
    console.shortBlock({
        "'Mein Herr, das ist der Jüngling, den Ihr haben wolltet', sagt Mr. Fennrik und verbeugt "
        "sich tief.",
        "Der Edelmann mustert dich von Kopf bis Fuß, lobt ihn für den guten Fang und schickt ihn "
        "fort.",
        "Mr. Fennrik nickt und geht, und du bist mit dem Hausherrn allein.",
        "'Nun, mein junger Freund, wie heißt du?'",
    });
    // Nothing is read here: the name was asked for in the prologue, and the {name} in the next
    // line relies on it.
    console.text("Du nennst ihm deinen Namen.");
    console.endBlock();

    console.line("'{name}? Was für ein hässlicher Name! Aber es ist ja zum Glück nicht meiner.'");
}

// Runs as the act of the last option in questionTheMaster. Picking that option also ends the
// question, so the reward is granted once; on an earlier option it could be collected again and
// again.
void rewardTheHero(Run& run) {
    console::Console& console = run.console;
    console.line("'Schön, dass du es endlich einsiehst. Geh zu Solvenna in die Plauderecke, oben "
                 "im Norden. Hier hast du etwas Gold und ein Schwert. Das sollte fürs Erste "
                 "genügen.'");
    grantReward(run.hero, mastersGold, mastersSwordStrength);
    // One sentence put together from pieces, with the numbers taken from the constants that
    // grantReward was given: "Du erhälst 25 Goldstücke und ein Schwert mit Stärke 2." A changed
    // reward therefore changes the text with it.
    console.text("Du erhälst ");
    console.number(mastersGold);
    console.text(" Goldstücke und ein Schwert mit Stärke ");
    console.number(mastersSwordStrength);
    console.text(".");
    console.endBlock();
}

// The order of the options carries meaning: answers 1 to 4 give a reply and the options are shown
// again, while 5, the last, leaves. A new question has to go before the last entry, or it becomes
// the way out itself.
void questionTheMaster(Run& run) {
    static constexpr Option questions[] = {
        {"Warum muss ich überhaupt für euch arbeiten? Warum nicht jemand anders?",
         {{
             "'Weil es dein Schicksal ist. Unser großes Orakel Solvenna hat es vorhergesagt: Nur "
             "du kannst die Mission erfüllen.'",
             "'Ihr habt doch alle zu viel Gras geraucht!', empörst du dich. 'Lasst mich sofort "
             "hier raus!'",
             "'Das ist leider nicht möglich, {name}. Du wirst die Mission erfüllen oder sterben.'",
         }}},
        // The options follow on the very next line.
        {"Was ist dieses Ulv eigentlich?",
         {{"'Das Ulv ist eine Parallelwelt, deiner eigenen ganz ähnlich. Die Einzelheiten "
           "erfährst du noch früh genug.'"},
          Gap::none}},
        {"Was muss ich tun?",
         {{
             "'Du musst den heiligen Pflock finden.'",
             "'Den was?' Du glaubst, dich verhört zu haben.",
             "'Ein uraltes göttliches Artefakt. Wir brauchen es, um unsere magische Barriere "
             "gegen die Spammer aufrechtzuerhalten.'",
             "'Wer sind denn diese Spammer?'",
             "Nachtdorn lacht schallend. 'Du weißt ja wirklich gar nichts!', spottet er. 'Die "
             "Spammer sind ein Volk aus einer bösen Parallelwelt der Parallelwelt. Sie wollen "
             "unsere Welt mit sinnlosen Threads und \"+1\" zerstören.'",
             "'Warum muss es ausgerechnet ein heiliger Pflock sein?', fragst du bissig.",
             "'Dem Entwickler ist nichts Besseres eingefallen.'",
             "'Und wo soll ich diesen Pflock suchen?'",
             "'Such zuerst Solvenna auf. Sie wird dir den Rest erklären.'",
         }}},
        {"Leck mich! Ich tue gar nichts für euch!",
         {{
             "Düster lachend beugt sich Nachtdorn vor. 'Du wirst tun, was man dir sagt, oder "
             "sterben. So oder so hast du keine Wahl, wenn du jemals wieder nach Hause willst.'",
             "Du seufzt tief. Es ist wohl klüger, dich seinen Befehlen zu fügen.",
         }}},
        {.text = "Ich schätze, dann habe ich keine andere Wahl. Wo gehts hin?",
         .act = rewardTheHero},
    };
    ask(run, {.asking = {{"Dann lacht er dich aus. 'Man nennt mich den Meister oder auch "
                          "Nachtdorn. Ich bin der Boss des Ulv. Du bleibst hier, bis die Arbeit "
                          "getan ist.'"},
                         Gap::shortBlock},
              .options = questions,
              .repeats = Repeats::untilLeaving});
}

} // namespace

// Does nothing when the run is already over, since play tests run.over before each scene.
void playChapterOne(Run& run) {
    play(run, {arriveInTheOtherWorld, meetTheMaster, questionTheMaster});
}
