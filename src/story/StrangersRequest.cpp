#include "story/Questions.hpp"
#include "story/Scenes.hpp"

namespace {

void writeReturnToIlbrand(console::Console& console) {
    console.text("Traurig gehst du zu Ilbrand zurück und berichtest ihm von deinem Misserfolg. "
                 "Ilbrand schüttelt nur enttäuscht den Kopf, während du weiter in Richtung "
                 "Plauderecke ziehst.");
    console.blockEnd();
}

void dieAsAHarpy(console::Console& console) {
    console.shortBlock({
        "Don Valdoro grinst: 'Du willst dich also für sie opfern? Das nenne ich Mut!'",
        "Er verwandelt dich in eine Harpyie und Ilbrands Frau zurück in einen Menschen.",
        "Als du dich auf den Weg zu Ilbrand machst, sieht dich ein Bauer. 'Diese Biester lernen es "
        "nie!', ruft er und erschlägt dich mit den Worten: 'Wieder ein Schädling weniger.'",
    });
    console.line("Du bist tot! GAME OVER! Drücke ENTER zum verlassen!");
    console.pause();
}

// Returns false when the hero dies or the input ends.
bool askTheMagician(console::Console& console, Hero& hero) {
    const auto answer =
        askOnce(console, {
                             "1. Aber sie bereut es doch schon!",
                             "2. Ich werde dich bezahlen.",
                             "3. Nimm mich!",
                             "4. Dieser Text ist nur für Premium-Mitglieder sichtbar!",
                         });
    if (!answer) {
        return false;
    }
    switch (*answer) {
    case 1:
        console.line("Don Valdoro lacht: 'Das glaube ich kaum. Und jetzt verschwinde!' Den Zauber "
                     "hebt er nicht auf.");
        writeReturnToIlbrand(console);
        break;
    case 2:
        console.line("'Du Narr! Glaubst du, mir geht es um Gold? Scher dich fort!', faucht Don "
                     "Valdoro.");
        writeReturnToIlbrand(console);
        break;
    case 3: dieAsAHarpy(console); return false;
    case 4:
        console.block({
            "Don Valdoro gibt zu: 'Das ist natürlich ein Argument. Ich werde sie "
            "zurückverwandeln.'",
            "Zufrieden kehrst du zu Ilbrand zurück. Er dankt dir ausgiebig und schenkt dir 100 "
            "Goldstücke.",
            "Fröhlich ziehst du weiter in Richtung Plauderecke.",
        });
        grantReward(hero, 100, 0);
        break;
    default: break;
    }
    return true;
}

bool runTheErrand(console::Console& console, Hero& hero) {
    console.lines({
        "Du beschließt, ihm zu helfen. Der Fremde dankt dir und stellt sich als Ilbrand vor.",
        "Auch du stellst dich vor.",
    });
    console.text("'Schön, dich kennenzulernen, ");
    console.name(hero.name);
    console.line(". Folge mir, dann erkläre ich dir, was du tun sollst.'");
    console.shortBlock({
        "Er führt dich zu einem kleinen Feld, auf dem zu deinem Schrecken eine Harpyie wartet.",
        "Ilbrand bemerkt deinen Blick: 'Keine Angst, sie tut dir nichts. Sie ist meine Frau.'",
        "Erstaunt fragst du: 'Du bist mit einer Harpyie verheiratet?'",
        "Verlegen erklärt Ilbrand: 'Ein fieser Magier hat sie in eine echte Harpyie verwandelt.'",
        "'Und was soll ich tun?'",
        "'Bitte finde den Magier und bring ihn dazu, den Zauber aufzuheben.'",
    });

    console.shortBlock({
        "Du willigst ein und fragst, wo du anfangen sollst.",
        "'Am besten fragst du die SuF, die Suchfunktion. Das ist ein magischer Brunnen, der alles "
        "über jemanden zeigt, nach dem man sucht. Er steht in der Grafikecke im Westen.'",
        "Also machst du dich auf den Weg nach Westen.",
    });

    console.shortBlock({
        "Erschöpft und verschwitzt erreichst du die SuF.",
        "Als du in den Brunnen schauen und nach dem Magier fragen willst, spricht die SuF eine "
        "wertvolle Weisheit aus.",
    });

    console.lines({
        "'Dieser Beitrag ist nur für Premium-Mitglieder sichtbar.'",
        "Du dankst der SuF für den Hinweis und fragst, wo du den Magier findest, der die arme "
        "Harpyie verzaubert hat.",
    });
    console.text("Die SuF verrät es dir: ");
    console.line("'Dieser Beitrag ist nur für Premium-Mitglieder sichtbar!'");
    console.shortBlock({"Um diese Erkenntnis reicher machst du dich fröhlich auf den Weg."});

    console.shortBlock({
        "Als du beim Magier ankommst, beginnt ein langes Gespräch:",
        "Magier: 'Ich bin Don Valdoro. Was willst du von mir?'",
        "Du: 'Bitte verwandle die arme Harpyie zurück!'",
        "Don Valdoro: 'Warum sollte ich? Nenn mir ein gutes Argument! Sie war schon immer "
        "furchtbar eingebildet und besessen von ihrem Aussehen.'",
    });

    return askTheMagician(console, hero);
}

} // namespace

bool playStrangersRequest(console::Console& console, Hero& hero) {
    console.block(
        {"******************", "* Kapitel 2      *", "* Solvenna       *", "******************"});

    console.shortBlock({
        "Du verlässt Nachtdorns Haus und willst dich gerade auf den Weg machen, als ein Fremder "
        "auf dich zugerannt kommt.",
        "'Hey, du da! Bitte hilf mir!'",
    });

    // The answer is typed on the line right after the options.
    const auto answer = askOnce(console, {"1. Ja.", "2. Nein."}, AfterOptions::noEmptyLine);
    if (!answer) {
        return false;
    }
    switch (*answer) {
    case 1: return runTheErrand(console, hero);
    case 2:
        console.block({"Als du ablehnend weitergehst, ruft dir der Fremde sarkastisch hinterher: "
                       "'Na toll, vielen Dank auch!'"});
        break;
    default: break;
    }
    return true;
}
