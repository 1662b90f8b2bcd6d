#include "story/Questions.hpp"
#include "story/Scenes.hpp"

namespace {

// Nachtdorn's reward for the hero who gives in, as he says it and as the hero gets it.
constexpr std::int32_t mastersGold = 25;
constexpr std::int32_t mastersSwordStrength = 2;

bool followObediently(console::Console& console, Hero& /*hero*/) {
    console.block({"Zufrieden reibt sich dein Entführer die Hände. 'So ist es recht, Kleiner. "
                   "Dann mal los.'"});
    return true;
}

bool resist(console::Console& console, Hero& /*hero*/) {
    // Straight into the march: no empty line after these two.
    console.lines({
        "'Mach keinen Ärger', knurrt dein Entführer. 'Der einzige Weg hier raus führt über uns.'",
        "Vorerst bleibt dir wohl keine andere Wahl. Widerwillig folgst du ihm.",
    });
    return true;
}

bool arriveInTheOtherWorld(console::Console& console, Hero& hero) {
    console.block(
        {"******************", "* Kapitel 1      *", "* Die Anderswelt *", "******************"});

    console.lines({
        "Als du dich umschaust, findest du dich in einer seltsamen, virtuell wirkenden Welt "
        "wieder.",
        "Das liegt am gewaltigen Bump-Mapping und am fehlenden Anti-Aliasing: Selbst die Wolken "
        "haben hier Treppenstufen.",
    });

    constexpr Option choices[] = {
        {"Folge Mr. Fennrik gehorsam.", followObediently},
        {"Leiste Widerstand", resist},
    };
    return ask(console, hero,
               SingleQuestion{
                   .asking = Asking{"Mr. Fennrik steht neben dir und grinst hämisch. 'Wir sind "
                                    "da. Jetzt folgst du mir zu meinem Meister.'"},
                   .options = choices,
               });
}

void meetTheMaster(console::Console& console, const Hero& hero) {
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
    console.text("Du nennst ihm deinen Namen.");
    console.endBlock();

    // His answer repeats the name as a question, so his words start with it.
    console.text("'");
    console.name(hero.name);
    console.line("? Was für ein hässlicher Name! Aber es ist ja zum Glück nicht meiner.'");
}

bool explainTheDestiny(console::Console& console, Hero& hero) {
    console.lines({
        "'Weil es dein Schicksal ist. Unser großes Orakel Solvenna hat es vorhergesagt: Nur du "
        "kannst die Mission erfüllen.'",
        "'Ihr habt doch alle zu viel Gras geraucht!', empörst du dich. 'Lasst mich sofort hier "
        "raus!'",
    });
    console.text("'Das ist leider nicht möglich, ");
    console.name(hero.name);
    console.text(". Du wirst die Mission erfüllen oder sterben.'");
    console.endBlock();
    return true;
}

bool explainTheUlv(console::Console& console, Hero& /*hero*/) {
    // The options follow on the very next line.
    console.line("'Das Ulv ist eine Parallelwelt, deiner eigenen ganz ähnlich. Die Einzelheiten "
                 "erfährst du noch früh genug.'");
    return true;
}

bool explainTheTask(console::Console& console, Hero& /*hero*/) {
    console.block({
        "'Du musst den heiligen Pflock finden.'",
        "'Den was?' Du glaubst, dich verhört zu haben.",
        "'Ein uraltes göttliches Artefakt. Wir brauchen es, um unsere magische Barriere gegen die "
        "Spammer aufrechtzuerhalten.'",
        "'Wer sind denn diese Spammer?'",
        "Nachtdorn lacht schallend. 'Du weißt ja wirklich gar nichts!', spottet er. 'Die Spammer "
        "sind ein Volk aus einer bösen Parallelwelt der Parallelwelt. Sie wollen unsere Welt mit "
        "sinnlosen Threads und \"+1\" zerstören.'",
        "'Warum muss es ausgerechnet ein heiliger Pflock sein?', fragst du bissig.",
        "'Dem Entwickler ist nichts Besseres eingefallen.'",
        "'Und wo soll ich diesen Pflock suchen?'",
        "'Such zuerst Solvenna auf. Sie wird dir den Rest erklären.'",
    });
    return true;
}

bool threatenTheHero(console::Console& console, Hero& /*hero*/) {
    console.block({
        "Düster lachend beugt sich Nachtdorn vor. 'Du wirst tun, was man dir sagt, oder sterben. "
        "So oder so hast du keine Wahl, wenn du jemals wieder nach Hause willst.'",
        "Seufzend fügst du dich; es ist wohl klüger, seinen Befehlen zu folgen.",
    });
    return true;
}

bool rewardTheHero(console::Console& console, Hero& hero) {
    console.line("'Schön, dass du es endlich einsiehst. Geh zu Solvenna in die Plauderecke, oben "
                 "im Norden. Hier hast du etwas Gold und ein Schwert. Das sollte fürs Erste "
                 "genügen.'");
    grantReward(hero, mastersGold, mastersSwordStrength);
    console.text("Du erhälst ");
    console.number(mastersGold);
    console.text(" Goldstücke und ein Schwert mit Stärke ");
    console.number(mastersSwordStrength);
    console.text(".");
    console.endBlock();
    return true;
}

bool questionTheMaster(console::Console& console, Hero& hero) {
    constexpr Option questions[] = {
        {"Warum muss ich überhaupt für euch arbeiten? Warum nicht jemand anders?",
         explainTheDestiny},
        {"Was ist dieses Ulv eigentlich?", explainTheUlv},
        {"Was muss ich tun?", explainTheTask},
        {"Leck mich! Ich tue gar nichts für euch!", threatenTheHero},
    };
    return ask(console, hero,
               RepeatingQuestion{
                   .asking = Asking{"Dann lacht er dich aus. 'Man nennt mich den Meister oder "
                                    "auch Nachtdorn. Ich bin der Boss des Ulv. Du bleibst hier, "
                                    "bis die Arbeit getan ist.'",
                                    Gap::shortBlock},
                   .options = questions,
                   .leaving = {"Ich schätze, dann habe ich keine andere Wahl. Wo gehts hin?",
                               rewardTheHero},
               });
}

} // namespace

bool playChapterOne(console::Console& console, Hero& hero) {
    if (!arriveInTheOtherWorld(console, hero)) {
        return false;
    }
    meetTheMaster(console, hero);
    return questionTheMaster(console, hero);
}
