/*
 * Plays the second chapter: a stranger asks for help, and a yes leads through a long errand to a
 * second question, where the player must find a good argument. The errand runs as the act of the
 * first question's option, so the second question is asked inside the first. Both work on the same
 * Run, through which an outcome reaches the rest of the story: one argument sets run.over, one
 * brings gold, and the other two only print their reply.
 */
#include "story/Scenes.hpp"

namespace {

// Ilbrand's thanks for his wife turned back.
constexpr std::int32_t ilbrandsGold = 100;

// The closing line of both arguments that fail without killing the hero. As a constexpr it can
// stand in the constexpr option table below.
constexpr console::Text returnToIlbrand =
    "Mit leeren Händen kehrst du zu Ilbrand zurück und beichtest ihm deinen Misserfolg. Er schüttelt nur "
    "enttäuscht den Kopf, während du weiter in Richtung Plauderecke ziehst.";

// The deadly argument. It returns normally like the other outcomes, so run.over is the only sign
// that the story has ended.
void dieAsAHarpy(Run& run) {
    run.console.shortBlock({
        "'Du willst dich also für sie opfern?' Don Valdoro grinst breit. 'Das nenne ich Mut!'",
        "Er schnippt mit den Fingern und verwandelt dich in eine Harpyie. Ilbrands Frau dagegen "
        "gibt er ihre menschliche Gestalt zurück.",
        "Auf dem Weg zu Ilbrand entdeckt dich ein Bauer. 'Diese Biester lernen es nie!', ruft er "
        "und erschlägt dich mit seinem Dreschflegel. 'Wieder ein Schädling weniger.'",
    });
    // Unlike a plain pause, this one waits for a key even when lines typed ahead are waiting at
    // the keyboard, so a pasted list of answers cannot rush past the death.
    run.console.pauseBeforeTheEnd("Du bist tot! GAME OVER! Drücke ENTER zum verlassen!");
    // Set after the pause, once the player has seen the ending. Without it the story would go on
    // to the town with a dead hero.
    run.over = true;
}

void quoteThePremiumText(Run& run) {
    console::Console& console = run.console;
    console.line("Don Valdoro stutzt. 'Das ist natürlich ein Argument. Ich werde sie "
                 "zurückverwandeln.'");
    // The same constant goes into the reward and into the sentence below, so a new amount needs
    // changing in one place only.
    grantReward(run.hero, ilbrandsGold, 0);
    // Three calls build one sentence: text and number leave the row open, and line closes it,
    // giving "schenkt dir 100 Goldstücke."
    console.text("Du kehrst zu Ilbrand zurück, sehr zufrieden mit dir. Er dankt dir ausgiebig, "
                 "ungefähr drei Seiten lang, und schenkt dir ");
    console.number(ilbrandsGold);
    console.line(" Goldstücke.");
    console.block({"Du ziehst fröhlich pfeifend weiter in Richtung Plauderecke."});
}

// Tells the whole errand in a fixed order and ends with the question to the magician. Nothing
// follows that question, so whatever the chosen argument did to the Run stands when control
// returns to the stranger's question.
void runTheErrand(Run& run) {
    console::Console& console = run.console;
    console.lines({
        "Helfen ist Ehrensache, findest du. Der Fremde dankt dir und stellt sich als Ilbrand vor.",
        "Nun ist es an dir, dich vorzustellen.",
        "'Schön, dich kennenzulernen, {name}. Folge mir, dann erkläre ich dir, was du tun "
        "sollst.'",
    });
    console.shortBlock({
        "Er führt dich zu einem kleinen Feld, auf dem zu deinem Schrecken eine Harpyie wartet.",
        "Ilbrand bemerkt deinen Blick. 'Keine Angst, sie tut dir nichts. Sie ist meine Frau.'",
        "'Du bist mit einer Harpyie verheiratet?' Dir bleibt der Mund offen stehen.",
        "Verlegen räuspert er sich. 'Ein fieser Magier hat sie in eine echte Harpyie verwandelt.'",
        "'Und was soll ich tun?'",
        "'Bitte finde den Magier und bring ihn dazu, den Zauber aufzuheben.'",
    });

    console.shortBlock({
        "'Einverstanden. Aber wo fange ich an?'",
        "'Am besten fragst du die SuF, die Suchfunktion. Das ist ein magischer Brunnen, der dir "
        "alles über jeden zeigt, den du suchst. Er steht in der Grafikecke im Westen, wo ihn kaum "
        "einer benutzt.'",
        "Noch am selben Tag brichst du nach Westen auf.",
    });

    console.shortBlock({
        "Der Weg ist lang, die Sonne brennt, und du kommst erschöpft und verschwitzt bei der SuF "
        "an.",
        "Gerade als du in den Brunnen schauen und nach dem Magier fragen willst, spricht die SuF "
        "eine wertvolle Weisheit aus.",
    });

    console.lines({
        "'Dieser Beitrag ist nur für Premium-Mitglieder sichtbar.'",
        "Artig bedankst du dich bei der SuF für den Hinweis und fragst, wo der Magier zu finden "
        "ist, der die arme Harpyie verzaubert hat.",
    });
    // text keeps the row open, so the well's answer follows on the same row.
    console.text("Auch darauf weiß die SuF eine Antwort. ");
    console.line("'Dieser Beitrag ist nur für Premium-Mitglieder sichtbar!'");
    console.shortBlock({"Um diese Erkenntnis reicher und bester Laune ziehst du los."});

    console.lines({
        "Irgendwie findest du den Magier trotzdem. Ein langes Gespräch beginnt:",
        "Magier: 'Ich bin Don Valdoro. Was willst du von mir?'",
        "Du: 'Bitte verwandle die arme Harpyie zurück!'",
    });

    // A row holds either a reply to print or an act to call. The first two need only words; the
    // last two change the run or the hero, which a printed reply cannot do. Being static, the
    // table outlasts this call, so a question that merely refers to its rows stays valid.
    static constexpr Option arguments[] = {
        {"Aber sie bereut es doch schon!",
         {{"Don Valdoro winkt lachend ab. 'Das glaube ich kaum. Und jetzt verschwinde!' Die "
           "Harpyie bleibt eine Harpyie.",
           returnToIlbrand}}},
        {"Ich werde dich bezahlen.",
         {{"'Du Narr! Glaubst du, mir geht es um Gold? Scher dich fort!', faucht Don Valdoro.",
           returnToIlbrand}}},
        {.text = "Nimm mich!", .act = dieAsAHarpy},
        {.text = "Dieser Text ist nur für Premium-Mitglieder sichtbar!",
         .act = quoteThePremiumText},
    };
    ask(run, {.asking = {{"Don Valdoro: 'Warum sollte ich? Nenn mir ein gutes Argument! Sie war "
                          "schon immer furchtbar eingebildet und von ihrem Aussehen besessen.'"},
                         Gap::shortBlock},
              .options = arguments});
}

} // namespace

void playStrangersRequest(Run& run) {
    run.console.block(
        {"******************", "* Kapitel 2      *", "* Solvenna       *", "******************"});

    run.console.line("Du verlässt Nachtdorns Haus. Kaum bist du ein paar Schritte gegangen, da "
                     "kommt ein Fremder auf dich zugerannt.");

    // Only the yes has an act. A no prints its reply and skips the errand, and with it both the
    // chance of the reward and the risk of dying.
    static constexpr Option answers[] = {
        {.text = "Ja.", .act = runTheErrand},
        {"Nein.",
         {{"Kopfschüttelnd gehst du weiter. 'Na toll, vielen Dank auch!', ruft dir der Fremde "
           "spitz hinterher."}}},
    };
    // The answer is typed on the line right after the options.
    ask(run, {.asking = {{"'Hey, du da! Bitte hilf mir!'"}, Gap::shortBlock},
              .options = answers,
              .after = Gap::none});
}
