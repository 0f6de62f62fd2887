#include "platform/path.h"
#include "tests/e2e/real_desktop.h"
#include "text/strings.h"

namespace quelmar::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

/// The program with its usual voice, eSpeak NG, which takes the time of real speech: the sound device of these tests
/// plays at the pace of a real one.
class TypingAhead : public RealDesktop {
protected:
    TypingAhead() {
        for (const auto& [key, value] : {std::pair{"SERVIDORPOP3", "pop.exemplo.br"},
                                         {"SERVIDORSMTP", "smtp.exemplo.br"},
                                         {"ENDERUSUARIO", "ana@exemplo.br"},
                                         {"CONTAUSUARIO", "ana"}})
            set("QUELMAR", key, value);
        set("QUELMAR", "EDITOR", makeProgram("editor", R"(printf 'Texto\n' >> "$1")"));
    }

    /// Types the answer once the question shows and its voice is heard, and sees all of it in the field.
    void answerAtOnce(std::string_view question, std::string_view typed) {
        see(question);
        typedWhileSpeaking_ = typedWhileSpeaking_ && eventually([&] { return isSpeaking(); }, std::chrono::seconds(2));
        type(typed);
        see(typed);
        press("Return");
    }

    /// Something was heard in the last tenth of a second.
    bool isSpeaking() const {
        constexpr std::ptrdiff_t tenth = 44100 / 10;
        const auto heard = sound();
        return std::any_of(heard.end() - std::min(tenth, std::ssize(heard)), heard.end(),
                           [](short sample) { return std::abs(sample) > 1000; });
    }

    bool typedWhileSpeaking_ = true;
};

TEST_F(TypingAhead, WhatIsTypedWhileAQuestionIsSaidIsKeptWhole) {
    start();
    answer("Qual sua opção?", "e");
    answerAtOnce("Qual o endereço eletrônico do destinatário?", "bia@x.br");
    answerAtOnce("Qual o assunto da carta ?", "Oi");
    answer("Qual o nome do arquivo de texto a mandar", "Return");
    answer("quer teclar agora", "s");
    awaitOutsidePrograms();
    answer("Tecle ENTER para fechar a carta", "c");
    answerAtOnce("Digite os endereços eletrônicos para os carbonos", "igor@example.net");
    press("Return");
    answer("1 Carta carbono", "Return");
    see("Carta preparada para envio");

    constexpr std::string_view outbox = R"(c:\zelvin\enviadas)";
    ASSERT_TRUE(eventually([&] { return home.list(outbox).size() == 1; }));
    const auto prepared = home.list(outbox);
    ASSERT_THAT(prepared, ElementsAre(EndsWith(".CPR")));
    const auto letter = home.read(platform::joinPath(outbox, prepared.front()));
    EXPECT_THAT(letter, HasSubstr("\nCc: igor@example.net\r\n"));
    EXPECT_THAT(letter, HasSubstr("\nTo: bia@x.br\r\n"));
    EXPECT_THAT(letter, HasSubstr("\nRCPT TO:<igor@example.net>\r\n"));
    EXPECT_TRUE(typedWhileSpeaking_) << "the voice had ended before the keys came";
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

} // namespace
} // namespace quelmar::test
