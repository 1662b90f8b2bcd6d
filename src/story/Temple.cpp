/*
 * Plays the search for the temple, the talk with Solvenna, the opening of the third chapter and
 * the farewell of the beta. The scenes are small functions that play receives as a list, and each
 * picks up the conversation where the one before left it, so their order is fixed by the dialogue.
 * The one question among them changes only what is read: neither answer has an act, and the same
 * scenes follow both.
 */
#include "story/Scenes.hpp"

namespace {

// Ends on the hero's question what the mirror would show. The asking text of lookIntoTheMirror is
// the reply to it, so the two scenes cannot be parted or swapped.
void findTheTemple(Run& run) {
    console::Console& console = run.console;
    console.block({
        "Eine Weile irrst du auf der Suche nach Solvenna durch die Stadt, bis dich ein Unbekannter "
        "anspricht.",
        "'Du siehst aus, als würdest du jemanden suchen. Kann ich dir helfen?'",
        "'Ja, gern!', sagst du erfreut. 'Ich suche eine Frau namens Solvenna.'",
        "Der Mann nickt. 'Komm mit, ich bringe dich zu ihrem Tempel.'",
    });

    console.block({
        "Ein paar Straßen weiter bleibt dein Begleiter vor einem Säulenbau mit goldener Kuppel "
        "stehen.",
        "'Hier drinnen wohnt Solvenna. Sei freundlich zu ihr! Ich muss weiter. Mein Name ist "
        "übrigens Ostrik.' Schon ist er verschwunden.",
        "Du betrittst angespannt den Tempel. Es riecht nach Weihrauch und Sumpfkraut, was dir "
        "gar nicht gefällt.",
        "Weiter drinnen triffst du auf eine Priesterin und fragst sie, ob sie Solvenna ist.",
        "Sie sieht dich durchdringend an. 'Nein, ich bin Mara Quellbach, eine von Solvennas "
        "lüsternen Putzfrauen. Solvenna selbst findest du in der Nettiquette.'",
        "'Und wo ist das?'",
        "'Geh einfach weiter, dann wirst du die Antwort finden.'",
    });

    console.line("Ihrem Rat folgend gelangst du zu einem Schrein, an dem eine königlich "
                 "aussehende Frau steht. Auch sie fragst du, ob sie Solvenna ist.");
    console.lines({
        "'Sei gegrüßt, {name}. Ich habe dich bereits erwartet. Ja, ich bin Solvenna, die "
        "Hohepriesterin des Ulv. Und wer dich schickt, weiß ich auch: Nachtdorn.'",
        "Wie viel sie weiß! Solvenna lächelt über dein beeindrucktes Gesicht.",
        "'Möchtest du in meinen Spiegel der Weisheit schauen?'",
        "'Was würde ich darin sehen?'",
    });
}

// Both answers name the holy stake and the task of finding it. takeSolvennasAdvice starts from
// that knowledge, so a reworded or added answer has to mention the stake too.
void lookIntoTheMirror(Run& run) {
    static constexpr Option choices[] = {
        {"In den Spiegel schauen.",
         {{
             "Du wirfst einen Blick hinein: Der Spiegel zeigt die Werbung eines Möbelhauses, "
             "blinkend und mit drei Ausrufezeichen. Ratlos blickst du Solvenna an; ihr zeigt er "
             "dasselbe.",
             "'Das droht dem Ulv, wenn du scheiterst: Die Spammer werden es übernehmen und seine "
             "Werbeflächen an das Möbelhaus verkaufen.'",
             "'Wie schrecklich!', rufst du.",
             "'Du kannst es verhindern', antwortet sie, 'indem du den heiligen Pflock findest.'",
         }}},
        {"Nicht hineinschauen.",
         {{"Solvenna bleibt gelassen. 'Wie du meinst. Den heiligen Pflock musst du trotzdem "
           "finden.'"}}},
    };
    ask(run, {.asking = {{"'Das vermag nicht einmal der Weiseste zu sagen. Der Spiegel hat seinen "
                          "eigenen Willen und zeigt vieles: Dinge, die sind, Dinge, die waren, "
                          "und Dinge, die vielleicht noch kommen werden.'"}},
              .options = choices});
}

// Takes up the search for the stake, which both answers of the mirror question have set as the
// task, and names the next helper.
void takeSolvennasAdvice(Run& run) {
    run.console.block({
        "'Wo soll ich anfangen?', fragst du.",
        "Solvenna sieht dir tief in die Augen. 'Ich kann dir nicht sagen, wo der Pflock ist. "
        "Seine magische Aura hindert mich daran.'",
        "'Ich wusste, dass du das sagen würdest', seufzt du.",
        "'Ganz ohne Rat lasse ich dich aber nicht ziehen. Wende dich ans Hilfeforum. Dort gibt es "
        "einen Brikko, der dir bestimmt helfen kann.'",
    });
}

// The chapter heading falls in the middle of the talk: the hero's first sentence below it still
// answers the advice given above it, so this scene must follow takeSolvennasAdvice directly.
void openChapterThree(Run& run) {
    console::Console& console = run.console;
    // The rows of the frame are padded to equal width; a longer title needs all four rows
    // adjusted.
    console.block({"***********************", "* Kapitel 3           *", "* Im Bann der Mods    *",
                   "***********************"});
    console.block({
        "'Dann breche ich am besten gleich auf', sagst du.",
        "Solvenna nickt, hebt aber den Zeigefinger. 'Lerne zuerst, richtig zu kämpfen. Geh zu "
        "Varrus, unserem Forumsrömer. Er wird dich an der Waffe ausbilden.'",
        "'Abgemacht!' Und schon bist du halb zur Tür hinaus.",
    });
}

// The final wait holds for a key even if lines typed ahead are waiting at the keyboard, so pasted
// answers cannot skip the last message. It has to stay the last scene in the list.
void reachTheEndOfTheBeta(Run& run) {
    run.console.finalWait("Hier endet diese Betaversion. Hole dir die Beta 4 um weiterzuspielen!");
}

} // namespace

void playTempleAndEnd(Run& run) {
    play(run, {findTheTemple, lookIntoTheMirror, takeSolvennasAdvice, openChapterThree,
               reachTheEndOfTheBeta});
}
