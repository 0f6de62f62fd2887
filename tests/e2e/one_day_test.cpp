#include "mail/mime/base64.h"
#include "tests/e2e/real_account.h"
#include "tests/e2e/real_desktop.h"
#include "tests/mail/compose/read_back.h"
#include "tests/support/cases.h"
#include "tests/support/servers/dovecot.h"
#include "tests/support/servers/smtp_sink.h"
#include "tests/support/servers/speech_dispatcher.h"
#include "text/strings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>

namespace quelmar::test {
namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

using namespace std::literals;
constexpr auto report = "%PDF-1.4\n\0\xff\xfe relat\xf3rio\r\n%%EOF\n"sv;

std::string incomingLetter() {
    return "From: Bia Reis <bia@exemplo.br>\r\nTo: Ana Lima <ana@exemplo.br>\r\n"
           "Date: Mon, 28 Dec 2026 09:15:00 -0300\r\nSubject: =?utf-8?q?Relat=C3=B3rio_de_mar=C3=A7o?=\r\n"
           "Message-ID: <r1@exemplo.br>\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
           "--b\r\nContent-Type: text/plain; charset=iso-8859-1\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n"
           "Ana, segue o relat=F3rio de mar=E7o.\r\n--b\r\n"
           "Content-Type: application/pdf; name=\"relatorio.pdf\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
           mail::encodeBase64(report) + "\r\n--b--\r\n";
}

/// Empty when the sound is speech, else why not. Speech has most of its energy between 100 Hz and 4 kHz, changes from
/// one moment to the next, and pauses. The sound is judged in frames of 20 ms, each by its strength and by the
/// frequency that stands for it (from the energy of the sound and that of its changes).
std::string whyNotSpeech(const std::vector<short>& sound) {
    constexpr std::size_t frame = 882;
    constexpr double sampleRate = 44100;
    std::vector<double> frequencies;
    int pauses = 0;
    bool wasQuiet = true;
    for (std::size_t start = 0; start + frame <= sound.size(); start += frame) {
        double energy = 0;
        double change = 0;
        for (std::size_t i = start + 1; i < start + frame; ++i) {
            const double step = sound[i] - sound[i - 1];
            energy += double(sound[i]) * sound[i];
            change += step * step;
        }
        const bool isQuiet = std::sqrt(energy / frame) < 300;
        if (!isQuiet)
            frequencies.push_back(sampleRate / (2 * std::numbers::pi) * std::sqrt(change / energy));
        pauses += isQuiet && !wasQuiet;
        wasQuiet = isQuiet;
    }
    if (frequencies.size() < 50)
        return "less than a second of sound";
    if (pauses < 5)
        return "hardly a pause";
    std::ranges::sort(frequencies);
    const auto below = [&](double fraction) { return frequencies[std::size_t(fraction * (frequencies.size() - 1))]; };
    if (below(0.5) < 100 || below(0.5) > 4000)
        return text::concat("most of it at ", std::to_string(below(0.5)), " Hz");
    if (below(0.9) < 1.5 * below(0.1))
        return "one steady tone";
    return "";
}

class OneDay : public RealDesktop {
protected:
    OneDay() { environment.push_back("SSL_CERT_FILE=" + certificate.file().string()); }

    /// A text editor of the desktop's, which the program finds for itself. It keeps a copy of every file that it is
    /// given, and writes a line above the text of a letter being composed.
    void installEditor() {
        const auto copy = copyWhole(R"($HOME/opened/$n)");
        const auto editor = makeProgram("editor", text::concat(R"sh(n=$(ls "$HOME/opened" | wc -l)
)sh",
                                                               copy, R"sh(
case "$(basename "$1")" in QEL*) { printf 'Revisei, vai de volta com a cópia para o Caio.\n'; cat "$1"; } >"$1.new" && mv "$1.new" "$1";; esac)sh"));
        std::filesystem::create_directories(home.root() / "opened");
        home.write((home.root() / ".local/share/applications/editor.desktop").string(),
                   text::concat("[Desktop Entry]\nType=Application\nName=Editor\nExec=", editor,
                                " %f\nMimeType=text/plain;\nCategories=Utility;TextEditor;\n"));
        home.write((home.root() / ".config/mimeapps.list").string(),
                   "[Default Applications]\ntext/plain=editor.desktop\n");
    }

    std::vector<std::string> opened() const {
        std::vector<std::string> files;
        for (int i = 0; std::filesystem::exists(home.root() / "opened" / std::to_string(i)); ++i)
            files.push_back(home.read((home.root() / "opened" / std::to_string(i)).string()));
        return files;
    }

    void typePassword() {
        see("Informe sua senha");
        type(testPassword);
        EXPECT_THAT(screen(), Not(HasSubstr("segre")));
        press("Return");
    }

    /// Presses Esc, and waits until the screen no longer shows the text.
    void leave(std::string_view utf8) {
        press("Escape");
        ASSERT_TRUE(eventually([&] { return !text::contains(screen(), utf8); })) << screen();
    }

    /// In a field of the settings form: clears it, types, and goes on to the next.
    void fill(std::string_view value) {
        press("ctrl+y");
        type(value);
        press("Return");
    }

    Certificate certificate;
    SmtpSink sink{certificate};
    Dovecot dovecot{certificate, sink.openPort()};
};

TEST_F(OneDay, FromAnEmptyHomeToASentReply) {
    installEditor();
    dovecot.deliver(incomingLetter());

    // The first run asks for an account.
    start();
    answer("F1 ajuda", "n");
    answer("Use as setas", "Down Return");
    see("Gmail");
    see("Informe seu nome:");
    type("Ana Lima");
    answer("Ana Lima", "Return");
    see("Qual o seu email");
    type("ana@exemplo.br");
    answer("ana@exemplo.br", "Return");
    see("Qual sua opção?");

    // Its servers are the desktop's own.
    press("o");
    see("Conta no servidor ana@exemplo.br");
    fill("localhost");
    fill(std::to_string(dovecot.pop3TlsPort()));
    press("Return");
    fill("localhost");
    fill(std::to_string(dovecot.submissionTlsPort()));
    press("Return Return Return Return Return");
    fill("ana");
    see("Conta no servidor ana\n");
    press("Escape");
    see("Fim da configuração");

    // Receives over TLS, with a typed password.
    press("r");
    answer("Limpo a conta?", "n");
    typePassword();
    answer("Quer selecionar", "Return");
    see("Ok, peguei a correspondência");
    EXPECT_EQ(dovecot.letterCount(), 0);
    ASSERT_EQ(home.list(R"(c:\zelvin\recebidas)").size(), 1);

    // Browses, reads and saves the attachment.
    press("f");
    answer("Bia Reis", "Return");
    answer("relatorio.pdf", "l");
    ASSERT_TRUE(eventually([&] { return opened().size() == 1; }));
    awaitOutsidePrograms();
    EXPECT_EQ(opened().at(0), "Ana, segue o relatório de março.");
    // Into a folder typed from the home folder.
    std::filesystem::create_directory(home.root() / "Documentos");
    press("Down g");
    see("Informe o diretório destino:");
    type("~/Documentos");
    answer("destino:\n~/Documentos", "Return");
    const auto saved = (home.root() / "Documentos/relatorio.pdf").string();
    EXPECT_EQ(awaitContents(saved, report), report) << screen();

    // Replies with the saved file and a copy.
    leave("partes da carta");
    answer("Folheamento de cartas recebidas", "r");
    answer("Confirma destino (s/n) ?", "s");
    answer("Tecle ENTER para fechar a carta", "a");
    see("Nome do arquivo a enviar:");
    type("~/Documentos/relatorio.pdf");
    answer("~/Documentos/relatorio.pdf", "Return");
    answer("Posso usar a conversão padrao", "s");
    answer("Mais arquivos (s/n) ?", "n");
    answer("Mais arquivos (s/n) ?n\n\nTecle ENTER para fechar", "c");
    see("Digite os endereços eletrônicos para os carbonos");
    enter("Caio <caio@exemplo.br>");
    press("Return");
    answer("1 Carta carbono", "Return");
    see("Carta preparada para envio");
    ASSERT_TRUE(eventually([&] { return home.list(R"(c:\zelvin\enviadas)").size() == 1; }))
        << "the text is erased once it is in";

    // Sends.
    press("Escape");
    answer("Qual sua opção?", "t");
    typePassword();
    ASSERT_TRUE(eventually([&] { return sink.letters().size() == 1; })) << screen();
    const auto sent = readBack(asPrepared(sink.letters().at(0)));
    EXPECT_THAT(sent.envelope, ElementsAre("bia@exemplo.br", "caio@exemplo.br"));
    EXPECT_THAT(sent.from, ElementsAre("Ana Lima <ana@exemplo.br>"));
    EXPECT_THAT(sent.to, ElementsAre("Bia Reis <bia@exemplo.br>"));
    EXPECT_THAT(sent.cc, ElementsAre("Caio <caio@exemplo.br>"));
    EXPECT_EQ(sent.subject, "Re: Relatório de março");
    EXPECT_THAT(sent.text, StartsWith("Revisei, vai de volta com a cópia para o Caio.\n"));
    EXPECT_THAT(sent.text, HasSubstr("Ana, segue o relatório de março."));
    EXPECT_THAT(sent.partNames, ElementsAre("application/pdf relatorio.pdf"));
    EXPECT_THAT(sent.partBytes, ElementsAre(report));

    // Finds it among the sent letters.
    answer("Fim de envio", "v");
    answer("Verificar preparadas ou transmitidas ?", "t");
    see("Folheamento de cartas transmitidas - 1 Carta");
    answer("Relatório de março", "Return");
    see("application/pdf     relatorio.pdf");
    EXPECT_THAT(home.list(R"(c:\zelvin\enviadas)"), ElementsAre(EndsWith(".ENV")));

    // Leaves.
    leave("partes da carta");
    answer("Folheamento de cartas transmitidas", "Escape");
    answer("Qual sua opção?", "Escape");
    answer("Confirma saída do Quelmar?", "s");
    EXPECT_EQ(waitForEnd(), 0);
    EXPECT_THAT(opened(), ElementsAre(_, HasSubstr("segue o relatório de março.")));
    EXPECT_EQ(whyNotSpeech(sound()), "");

    // The second program greets each person of a list, with the account that the first one made.
    const auto people = (home.root() / "homens.ini").string();
    const auto invitation = (home.root() / "convite.txt").string();
    home.write(people, "\"Jo\xE3o S\xE1\" <joao@exemplo.br>\n");
    home.write(invitation, "At\xE9 sexta.\n");
    start({"quelmar-ola"});
    answer("Qual sua opção?", "ctrl+p");
    see("lista de pessoas");
    type(people);
    answer(people, "Return");
    see("texto da carta");
    type(invitation);
    answer(invitation, "Return");
    see("Assunto:");
    type("Convite");
    answer("Convite", "Return");
    answer("Quer mandar arquivos", "n");
    answer("Cartas geradas", "t");
    typePassword();
    ASSERT_TRUE(eventually([&] { return sink.letters().size() == 2; })) << screen();
    see("Fim de envio");
    const auto greeted = readBack(asPrepared(sink.letters().at(1)));
    EXPECT_THAT(greeted.envelope, ElementsAre("joao@exemplo.br"));
    EXPECT_EQ(greeted.text, "    Olá João Sá:\n\nAté sexta.\n");
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

} // namespace
} // namespace quelmar::test

namespace quelmar::test {
namespace {

TEST(SpeechCheck, RefusesSilenceAToneBeepsAndNoise) {
    constexpr int second = 44100;
    const auto made = [](int length, const std::function<short(int)>& sample) {
        std::vector<short> sound(length);
        for (int i = 0; i < length; ++i)
            sound[i] = sample(i);
        return sound;
    };
    const auto tone = [](int i) {
        return static_cast<short>(8000 * std::sin(2 * std::numbers::pi * 440 * i / second));
    };
    std::minstd_rand random(7);
    for (const auto& [sound, why] : CasesOf<std::vector<short>, std::string>{
             {std::vector<short>(5 * second), "less than a second of sound"},
             {made(5 * second, tone), "hardly a pause"},
             {made(5 * second, [&](int i) { return i % (second / 2) < second / 4 ? tone(i) : short(0); }),
              "one steady tone"},
             {made(5 * second,
                   [&](int i) { return i % (second / 2) < second / 4 ? short(random() % 16000 - 8000) : short(0); }),
              "most of it at"},
         })
        EXPECT_THAT(whyNotSpeech(sound), StartsWith(why));
}

class RealVoices : public RealDesktop {
protected:
    /// Starts the program with that voice, and has it say the main menu's help. "NAO" is the built-in voice.
    void hearHelp(std::string_view server, std::string_view engineType) {
        set("TRADUTOR", "SAPI", server);
        set("SERVFALA", "TIPOSAPI", engineType);
        start();
        answer("Qual sua opção?", "F1");
        see("Monitorar correio\nQual sua opção?");
    }

    /// So that the program starts at the main menu.
    void haveAnAccount() {
        for (const auto* key : {"SERVIDORPOP3", "SERVIDORSMTP"})
            set("QUELMAR", key, "localhost");
        set("QUELMAR", "ENDERUSUARIO", "ana@exemplo.br");
        set("QUELMAR", "CONTAUSUARIO", "ana");
    }

    void leave() {
        press("ctrl+x");
        EXPECT_EQ(waitForEnd(), 0);
    }

    /// The sound once a second and a half of near silence has followed what came after `from`, if anything did.
    std::vector<short> soundUntilSilence(std::size_t from, bool mustSpeak) {
        constexpr std::size_t pause = 44100 * 3 / 2;
        std::vector<short> heard;
        EXPECT_TRUE(eventually([&] {
            heard = sound();
            return heard.size() > from + pause && std::all_of(heard.end() - pause, heard.end(), isQuiet) &&
                   (!mustSpeak || !std::all_of(heard.begin() + from, heard.end(), isQuiet));
        }));
        return heard;
    }

    static bool isQuiet(short sample) { return std::abs(sample) < 256; }

    /// Says why not when the voice didn't speak.
    std::string speechOf(std::string_view server, std::string_view engineType) {
        hearHelp(server, engineType);
        eventually([&] { return whyNotSpeech(sound()).empty(); });
        leave();
        return whyNotSpeech(sound());
    }
};

TEST_F(RealVoices, EachOfTheFourVoicesSpeaks) {
    PrivateSpeechDispatcher dispatcher;
    environment.push_back("SPEECHD_ADDRESS=" + dispatcher.address());
    haveAnAccount();

    EXPECT_EQ(speechOf("NAO", "5"), "") << "the built-in voice";
    EXPECT_EQ(speechOf("SIM", "5"), "") << "eSpeak NG";
    EXPECT_EQ(speechOf("SIM", "3"), "") << "our MBROLA voice";

    hearHelp("SIM", "4");
    // Speech Dispatcher's voices write down what they are given, and "ana" is the Brazilian one.
    EXPECT_TRUE(eventually([&] { return text::contains(dispatcher.spoken(), "Monitorar correio"); }))
        << dispatcher.spoken();
    const auto spoken = dispatcher.spoken();
    for (const auto line : text::splitLines(spoken))
        EXPECT_TRUE(line.starts_with("ana:")) << line;
    leave();
}

TEST_F(RealVoices, TheSpeedKeysMakeTheVoiceOfANewUserFaster) {
    haveAnAccount();
    start();
    see("Qual sua opção?");
    // The samples of the help that are not silence.
    const auto helpAt = [&](std::string_view speedKey) {
        press(speedKey);
        const auto before = soundUntilSilence(0, false).size();
        press("F1");
        const auto heard = soundUntilSilence(before, true);
        return std::count_if(heard.begin() + before, heard.end(), std::not_fn(isQuiet));
    };
    const auto atTheMiddleLevel = helpAt("ctrl+F1");
    const auto atTheFastest = helpAt("ctrl+F3");
    EXPECT_GT(atTheMiddleLevel, 44100 * 5);
    EXPECT_LT(atTheFastest, atTheMiddleLevel * 0.8);
    leave();
}

} // namespace
} // namespace quelmar::test
