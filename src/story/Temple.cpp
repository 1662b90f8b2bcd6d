#include "story/Questions.hpp"
#include "story/Scenes.hpp"

namespace {

void findTheTemple(console::Console& console, const Hero& hero) {
    console.block({
        "Eine Weile läufst du auf der Suche nach Solvenna durch die Stadt, als dich ein Fremder "
        "anspricht:",
        "'Du siehst aus, als würdest du jemanden suchen. Kann ich dir helfen?'",
        "Erfreut antwortest du: 'Ich suche eine gewisse Solvenna.'",
        "Der Fremde nickt: 'Komm mit, ich bringe dich zu ihrem Tempel.'",
    });

    console.block({
        "Nach einem kurzen Marsch bringt dich der Fremde zu einem Tempel.",
        "'Hier drinnen wohnt Solvenna. Sei freundlich zu ihr! Ich gehe jetzt. Mein Name ist "
        "übrigens Ostrik.' Dann geht er.",
        "Angespannt betrittst du den Tempel. Es riecht nach Weihrauch und Sumpfkraut, was dir gar "
        "nicht gefällt.",
        "Weiter drinnen triffst du auf eine Priesterin und fragst sie, ob sie Solvenna ist.",
        "Sie sieht dich durchdringend an: 'Nein, ich bin Mara Quellbach, eine von Solvennas "
        "lüsternen Putzfrauen. Solvenna selbst findest du in der Nettiquette.'",
        "'Und wo ist das?'",
        "'Geh einfach weiter, dann wirst du die Antwort finden.'",
    });

    console.line("Du gehst weiter bis zu einem Schrein, an dem eine königlich aussehende Frau "
                 "steht, und fragst auch sie, ob sie Solvenna ist.");
    console.text("'Sei gegrüßt, ");
    console.name(hero.name);
    console.line(". Ich habe dich bereits erwartet. Ja, ich bin Solvenna, die Hohepriesterin des "
                 "Ulv, und du kommst in Nachtdorns Auftrag.'");
    console.block({
        "Du bist beeindruckt, wie viel sie weiß, und sie lächelt.",
        "'Möchtest du in meinen Spiegel der Weisheit schauen?'",
        "'Was würde ich darin sehen?'",
        "'Das vermag nicht einmal der Weiseste zu sagen. Der Spiegel hat seinen eigenen Willen "
        "und zeigt vieles: Dinge, die sind, Dinge, die waren, und Dinge, die vielleicht noch "
        "kommen werden.'",
    });
}

bool lookIntoTheMirror(console::Console& console) {
    const auto answer = askOnce(console, {"1. In den Spiegel schauen.", "2. Nicht hineinschauen."});
    if (!answer) {
        return false;
    }
    switch (*answer) {
    case 1:
        console.block({
            "Du schaust hinein und siehst die Werbung eines Möbelhauses.",
            "Verwirrt schaust du Solvenna an, die dasselbe sieht: 'Das droht dem Ulv, wenn du "
            "scheiterst.",
            "Die Spammer werden es übernehmen und seine Werbeflächen an das Möbelhaus verkaufen.'",
            "'Wie schrecklich!', rufst du, und sie antwortet: 'Du kannst es verhindern, indem du "
            "den heiligen Pflock findest.'",
        });
        break;
    case 2:
        console.block({"Solvenna nimmt es hin: 'Wie du meinst. Den heiligen Pflock musst du "
                       "trotzdem finden.'"});
        break;
    default: break;
    }
    return true;
}

void takeSolvennasAdvice(console::Console& console) {
    console.block({
        "'Wo soll ich anfangen?', fragst du.",
        "Solvenna sieht dir in die Augen: 'Ich kann dir nicht sagen, wo der Pflock ist. Seine "
        "magische Aura hindert mich daran.'",
        "Du seufzt: 'Ich wusste, dass du das sagen würdest.'",
        "'Ohne einen Rat lasse ich dich aber nicht gehen. Geh ins Hilfeforum. Dort kann dir ein "
        "gewisser Brikko sicher helfen.'",
    });
}

void openChapterThree(console::Console& console) {
    console.block({"***********************", "* Kapitel 3           *", "* Im Bann der Mods    *",
                   "***********************"});
    console.block({
        "'Dann mache ich mich am besten gleich auf den Weg', sagst du.",
        "Solvenna nickt: 'Lerne aber zuerst, richtig zu kämpfen. Geh zu Varrus, unserem "
        "Forumsrömer. Er wird dich im Kampf ausbilden.'",
        "Du bist einverstanden.",
    });
}

} // namespace

void playTempleAndEnd(console::Console& console, const Hero& hero) {
    findTheTemple(console, hero);
    if (!lookIntoTheMirror(console)) {
        return;
    }
    takeSolvennasAdvice(console);
    openChapterThree(console);
    console.line("Hier endet diese Betaversion. Hole dir die Beta 4 um weiterzuspielen!");
    console.finalWait();
}
