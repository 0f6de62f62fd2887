/*
 * Runs the main program on 4000 random keys over a home with five letters and checks that no
 * letter is lost without a deletion being announced. The script consists of callbacks: each
 * compares the words on disk with those of the previous step, then pushes the one key that the
 * program gets next. When a key ends the program, it is started again on the same client and
 * files, until the script runs out.
 */
#include "mail/main_menu/main_program.h"
#include "platform/path.h"
#include "tests/support/client_fixture.h"
#include "text/strings.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace quelmar::mail {
namespace {

using runtime::Key;

/// Letters of the kinds that people get, each with a word of its own in its subject.
constexpr std::pair<std::string_view, std::string_view> receivedLetters[] = {
    {"1.QEL", "From: Bia <bia@x.br>\r\nSubject: alfa\r\nDate: Mon, 5 Feb 2024 10:00:00 -0300\r\n\r\nOi, tudo bem?\r\n"},
    {"2M.QEL", "From: =?utf-8?q?Jo=C3=A3o?= <j@x.br>\r\nSubject: =?iso-8859-1?q?bravo_a=E7=E3o?=\r\n"
               "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n--b1\r\n"
               "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n"
               "Segue o arquivo =E2=80=94 abra=C3=A7os\r\n--b1\r\nContent-Type: application/pdf; name=\"a.pdf\"\r\n"
               "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0xLjQK\r\n--b1--\r\n"},
    {"3.QEL",
     "From: c@x.br\r\nSubject: charlie\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<p>Ol\xC3\xA1</p>\r\n"},
    {"4.QEL", "Subject: delta\r\n"},
};
// Stored as the SMTP commands followed by the message, which a line with a single dot closes.
constexpr std::string_view preparedLetter = "MAIL FROM:<ana@exemplo.br>\r\nRCPT TO:<bia@x.br>\r\nDATA\r\n"
                                            "Subject: eco\r\n\r\nTexto\r\n.\r\n";
// One word for each of the four received letters and the prepared one. They stand unencoded in the
// files, even inside the encoded subject of bravo, so a plain search of the bytes finds them.
constexpr std::string_view subjectWords[] = {"alfa", "bravo", "charlie", "delta", "eco"};

/// What the user hears once a letter has really gone on their word.
constexpr std::string_view deletionsConfirmed[] = {"Ok, carta apagada", "Ok, cartas apagadas", "Apagando cartas"};

/// The program is run again and again on a stream of keys of every kind, most of them its own commands.
class RandomKeysTest : public test::ClientFixture {
protected:
    Key randomKey() {
        constexpr std::string_view commands = "ETRFNLICVAMPZDSsnqxX0123456789 ";
        constexpr Key common[] = {Key::Enter, Key::Esc,      Key::Up,    Key::Down,  Key::Left,  Key::Right,
                                  Key::Home,  Key::End,      Key::F1,    Key::F9,    Key::Tab,   Key::Delete,
                                  Key::CtrlA, Key::CtrlLeft, Key::CtrlR, Key::CtrlE, Key::CtrlG, Key::Backspace};
        // Each of the four kinds of key gets about a quarter of the draws.
        switch (below(4)) {
        case 0: return commands[below(commands.size())];
        case 1: return common[below(std::size(common))];
        case 2: return static_cast<char>(below(256));
        // Adding 0 to 74 gives the special codes 59 to 133.
        default: return Key::fromSpecialCode(static_cast<int>(59 + below(75)));
        }
    }

    // Gives 0 to limit - 1; limit must not be zero, as the remainder would then be undefined.
    std::size_t below(std::size_t limit) { return random_() % limit; }

    /// The subject words that some file of the home still holds. Scratch files don't count.
    std::set<std::string_view> wordsOnDisk() const {
        std::string everything;
        const std::filesystem::path scratch = home.folders().temporary;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.root())) {
            // A copy left in the temporary folder would otherwise hide the loss of the letter
            // itself.
            if (!entry.is_regular_file() || entry.path().parent_path() == scratch)
                continue;
            std::ifstream file(entry.path(), std::ios::binary);
            everything.append(std::istreambuf_iterator<char>(file), {});
        }
        // The views point into subjectWords, not into the local text, so they stay valid after the
        // return.
        std::set<std::string_view> found;
        for (const auto word : subjectWords)
            if (text::contains(everything, word))
                found.insert(word);
        return found;
    }

    // A fixed seed gives the same keys on each run, so that a failure can be repeated.
    std::minstd_rand random_{2026};
};

TEST_F(RandomKeysTest, CrashNothingAndLoseNoLetterThatWasNotDeleted) {
    for (const auto& [name, letter] : receivedLetters)
        home.write(platform::joinPath(inbox, name), letter);
    home.write(platform::joinPath(outbox, "5.CPR"), preparedLetter);

    auto present = wordsOnDisk();
    // A word missing from the start would never be checked, so all five must be found first.
    ASSERT_EQ(present.size(), std::size(subjectWords));
    for (int count = 0; count < 4000; ++count)
        desktop.then([&] {
            // Taking the record empties it, so a deletion heard at one step doesn't excuse a loss
            // at a later one.
            const auto heard = desktop.takeHeard();
            const bool deleted =
                std::ranges::any_of(deletionsConfirmed, [&](auto text) { return text::contains(heard, text); });
            const auto now = wordsOnDisk();
            // FAIL returns from the callback, so after a loss neither the update of present nor
            // the next key follows.
            for (const auto word : present)
                if (!deleted && !now.contains(word))
                    FAIL() << word << " vanished after hearing: " << heard;
            // A word that went with a confirmed deletion is no longer expected from here on.
            present = now;
            console().pushKey(randomKey());
        });

    for (;;) {
        try {
            runMainProgram(client());
        } catch (const runtime::ProgramEnd&) {
            continue;
        } catch (const test::OutOfKeys&) {
            break;
        }
    }
    // Makes sure that the loop ended because the whole script was used.
    EXPECT_TRUE(desktop.isScriptDone());
}

} // namespace
} // namespace quelmar::mail
