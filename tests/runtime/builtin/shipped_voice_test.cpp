/*
 * Checks the built-in voice end to end: words go through its rules and recordings, and the samples
 * the simulated desktop was given to play are measured or compared. Settings are written before a
 * test first asks for speech() or runtime(), since a failing start depends on them. Pronunciation
 * is checked on the transcription alone, without sound. The last two tests run the command-line
 * tool as a child process and read the files it leaves in a private home.
 */
#include "runtime/speech/builtin/phoneme_text.h"
#include "tests/support/child_process.h"
#include "tests/support/runtime_fixture.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <algorithm>
#include <random>
#include <set>

namespace quelmar::runtime::builtin {
namespace {

class ShippedVoice : public test::RuntimeFixture {
protected:
    ShippedVoice() { set("TRADUTOR", "SAPI", "NAO"); }

    std::size_t samplesOf(std::string_view words) { return soundOf(words).size(); }

    // Joins the played blocks in order. Clearing the list first keeps the sound of an earlier call
    // out of this one, so two results can be compared directly.
    std::string soundOf(std::string_view words) {
        desktop.played.clear();
        speech().speakText(words);
        std::string sound;
        for (const auto& block : desktop.played)
            sound += block.samples;
        return sound;
    }

    /// Syllables parted by dots.
    std::string pronounce(std::string_view word) {
        // Takes a single word: for "avó" the transcription "[a /v/O ]" loses its slashes, then its
        // brackets, then the space at the end, and becomes "a.vO". The group must have both
        // brackets, or size() - 2 would cut off a sound or wrap around.
        const auto group = text::replaceAll(speech().transcribe(word), "/", "");
        return text::replaceAll(text::trim(group.substr(1, group.size() - 2)), " ", ".");
    }

    // Gives the distinct unit names that the words need. Tokens go through a set first, so a
    // syllable that recurs is split just once. The marks are respelled as the index writes them:
    // "te^" becomes "teCIRC".
    std::set<std::string> unitNamesOf(std::string_view words) {
        const auto phonemes = speech().transcribe(words);
        std::set<std::string> tokens;
        for (std::string_view rest = phonemes; !rest.empty();)
            tokens.insert(takeToken(rest).text);
        std::set<std::string> names;
        for (const auto& token : tokens)
            for (const auto& unit : splitToken(token))
                names.insert(text::replaceAll(text::replaceAll(unit.text, "^", "CIRC"), "~", "TIL"));
        return names;
    }

    // Expects the start to show these lines, wait for a key and then end with exit code 1. The
    // check and the Enter key are queued before runtime() is called, because that call does not
    // return to the test.
    void expectStartFails(std::string_view lines) {
        desktop.then([&] { EXPECT_EQ(desktop.shownText(), lines); });
        desktop.type(Key::Enter);
        try {
            runtime();
            ADD_FAILURE() << "it started";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.exitCode, 1);
        }
    }
};

TEST_F(ShippedVoice, PronouncesBrazilianPortuguese) {
    // A capital marks the stressed vowel. Several words differ in one point: "novo" has a closed
    // O^ where "novos" has an open O, and the letter x is read as x in "caixa", z in "exame", ks
    // in "anexo" and s in "próximo".
    for (auto [word, sounds] : Cases{{"casa", "kA.zah"},
                                     {"caça"_l1, "kA.sah"},
                                     {"cidade", "si.dA.djih"},
                                     {"gente", "jE~.tchih"},
                                     {"guerra", "gE.rrah"},
                                     {"quatro", "kwA.trhuh"},
                                     {"frequente", "frhe^.kwE~.tchih"},
                                     {"honra", "O~.rrah"},
                                     {"chuvinha", "xu.vI.nhah"},
                                     {"trabalham", "trha.bA.lha~w"},
                                     {"lições"_l1, "li.sO~y.s"},
                                     {"papel", "pa.pEw"},
                                     {"possível"_l1, "po^.sI.ve^w"},
                                     {"saída"_l1, "sa.I.dah"},
                                     {"caixa", "kAy.xah"},
                                     {"exame", "e^.zA^.mih"},
                                     {"anexo", "a^.nE.ksuh"},
                                     {"próximo"_l1, "prhO.si.muh"},
                                     {"mesmo", "mE^.z.muh"},
                                     {"novo", "nO^.vuh"},
                                     {"novos", "nO.vuh.s"},
                                     {"todas", "tO^.dah.s"},
                                     {"estoque", "e^.s.tO.kih"},
                                     {"homem", "O^.me~"},
                                     {"negra", "nE^.grhah"},
                                     {"jovens", "jO.ve~.s"},
                                     {"hipótese"_l1, "i.pO.te^.zih"},
                                     {"sexta", "sE^.s.tah"},
                                     {"Enter", "E~.te^.r"}})
        EXPECT_EQ(pronounce(word), sounds);
}

TEST_F(ShippedVoice, HasARuleAndARecordingForEveryWordOfTheDictionaryAtEverySpeed) {
    auto words = text::editedTextToLatin1(home.read("/usr/share/dict/brazilian"));
    // Line ends, hyphens and other signs become spaces, so they part words instead of asking for
    // units of their own.
    std::ranges::replace_if(words, std::not_fn(text::isLetter), ' ');
    // The names are gathered once and then looked up in the database of each of the five levels.
    const auto names = unitNamesOf(words);
    for (int level = 1; level <= 5; ++level) {
        const auto path = text::concat(R"(c:\zelvin\som\difones\DIFONES)", std::to_string(level));
        auto database = DiphoneDatabase::openDiphoneDatabase(home.files(), path);
        ASSERT_TRUE(database) << path;
        for (const auto& name : names) {
            // A word without vowels is spelled in small letters; a capital is a letter that no rule fits.
            const bool isSpelledWord = name[0] == '_' && name[1] >= 'a' && name[1] <= 'z';
            // These names are too long for the index, and are played as "tch" and the vowel.
            const bool isRebuilt = name.starts_with("tch") && name.ends_with("CIRC");
            // Upper case is applied only for the lookup, where "va" is sought as "$VA". The test
            // for a spelled letter above needs the case as it was: "_s" is excused, but "_S" must
            // fail here.
            EXPECT_TRUE(isSpelledWord || isRebuilt || database->readUnit("$" + text::upperCaseAscii(name)))
                << path << ' ' << name;
        }
    }
}

TEST_F(ShippedVoice, HasARecordingOfEveryCharacterAndNumberWord) {
    std::vector<std::string> keys;
    for (int code = ' '; code < 256; ++code) {
        // Codes 127 to 159 are control codes and have no recording to look for.
        if (code < 127 || code >= 160)
            keys.push_back("_" + std::to_string(code));
        if (text::isAsciiLetter(static_cast<char>(code)))
            keys.push_back("_FON" + std::to_string(code));
    }
    // The factor repeats a number in each group of three digits: 123 becomes 123123123123123. A
    // thousand rounds thus cover each group value in all five places, and the largest product,
    // fifteen nines, fits well within 64 bits.
    for (std::uint64_t number = 0; number < 1000; ++number)
        for (const auto& key : numberRecordings(convertNumberToWords(number * 1'001'001'001'001), Gender::Feminine))
            keys.push_back(key);
    // The set drops the many repeated keys, so a missing recording is reported once.
    for (const auto& key : std::set(keys.begin(), keys.end()))
        EXPECT_TRUE(speech().hasPromptFile(key)) << key;
}

TEST_F(ShippedVoice, IsClearlyFasterAtEachLevel) {
    std::size_t slower = SIZE_MAX;
    for (int level = 1; level <= 5; ++level) {
        speech().restartSpeech(level);
        const auto length = samplesOf("chegaram cartas novas no servidor");
        // A level must be shorter than the one before by a clear margin: after 11000 samples the
        // next must stay below 10000, since 10000 * 11 / 10 is no longer less than 11000. SIZE_MAX
        // lets the first level pass.
        EXPECT_LT(length * 11 / 10, slower) << level;
        slower = length;
    }
}

TEST_F(ShippedVoice, SpeaksAllOfALongRunUnlessAKeyStopsIt) {
    std::string words;
    for (int i = 0; i < 500; ++i)
        words += "pato ";
    // At least, not exactly, because gaps between words may add to the length.
    EXPECT_GE(samplesOf(words), 500 * samplesOf("pato"));

    // Set only after the full run above has been measured, so that the key cuts short the second
    // run.
    desktop.interruptAfter(std::chrono::seconds(1), Key::Enter);
    EXPECT_LT(samplesOf(words), 64000U);
    // The key that stops the speech is not swallowed: the program can still read it.
    EXPECT_EQ(console().readKey(), Key::Enter);
}

TEST_F(ShippedVoice, SaysFractionsAndEveryLatin1SignWithoutATick) {
    // The samples themselves must agree, so a sign sounds exactly like its words. EXPECT_TRUE with
    // == keeps a failure from printing whole sounds.
    for (const auto& [sign, words] : Cases{{"½"_l1, "meio"}, {"¼"_l1, "um quarto"}, {"1¾"_l1, "1 e três quartos"_l1}})
        EXPECT_TRUE(soundOf(sign) == soundOf(words)) << sign;
    const auto tick = soundOf("\x9B"); // a control code of Latin-1's
    for (int code = 160; code < 256; ++code)
        EXPECT_TRUE(soundOf(std::string(1, static_cast<char>(code))) != tick) << code;
}

TEST_F(ShippedVoice, SpeaksAnyBytes) {
    std::string bytes(4000, 0);
    // The generator has its default seed, so the bytes are the same in each run and a failure can
    // be repeated.
    std::ranges::generate(bytes, std::minstd_rand());
    EXPECT_GT(samplesOf(bytes), 0U);
}

TEST_F(ShippedVoice, WithoutItsDatabaseTheProgramEndsThoughAServerCouldSpeak) {
    set("TRADUTOR", "SAPI", "SIM");
    set("SINTETIZADOR", "DIFONES3", "INEXISTENTE");
    // The name is shown cut to eight characters, so INEXISTENTE appears as INEXISTE.
    expectStartFails("Erro de inicialização: 1\nBanco de dados de voz: INEXISTE"_l1);
}

TEST_F(ShippedVoice, WithoutItsRulesTheProgramEnds) {
    // Empty files are enough to get past error 1, so the start goes on to error 2. No voice name
    // is set here; DIFONES3 is the one already in force.
    for (const auto* file : {"DIFONES3.IND", "DIFONES3.DIF", "portug.exc"})
        home.write(text::concat("c:/voz/", file), "");
    set("TRADUTOR", "DIRDIFONES", "c:/voz");
    expectStartFails("Erro de inicialização: 2\nBanco de dados de voz: DIFONES3"_l1);
}

/// Runs the tool on the lines in a home of its own, and gives its exit code: what it prints is in "out", and what it
/// says in "out.wav".
int say(const test::PrivateHome& home, std::string_view voice, std::string_view lines) {
    const auto folder = home.files().nativePath(home.files().startDirectory());
    home.write("in", lines);
    // The tool, the folder and the voice reach the shell as $0, $1 and $2, so none of them has to
    // be quoted into the script. The redirections belong to the second command and open "in" and
    // "out" after the cd; if the cd fails, its exit code is the result.
    const auto* script = R"(cd "$1" && "$0" --voice "$2" --phonemes --wav out.wav <in >out)";
    return test::ChildProcess({"sh", "-c", script, QUELMAR_SAY, folder, std::string(voice)},
                              {.environment = {"XDG_CONFIG_HOME=" + folder}})
        .wait();
}

TEST(QuelmarSay, TranscribesEachLineAndWritesTheSound) {
    const test::PrivateHome home;
    ASSERT_EQ(say(home, "builtin", "avó\n\n2 pés!\n"), 0);
    // An empty line stays an empty line, and a number or sign shows as the name of its recording
    // between angle brackets.
    EXPECT_EQ(home.read("out"), "[a /v/O ]\n\n<dois>[p/E /s ]<!>\n");
    const auto image = home.read("out.wav");
    EXPECT_GT(platform::parseRiffImage(image).value().samples.size(), 11025U);
}

TEST(QuelmarSay, GivesTextToESpeakNGAndRecordsItsVoice) {
    const test::PrivateHome home;
    ASSERT_EQ(say(home, "espeak", "Faltam 1½ dias.\n"), 0);
    // Only the fraction is put into words; the digit 1 is left for eSpeak NG to read.
    EXPECT_EQ(home.read("out"), "Faltam 1 e meio dias.\n");
    const auto image = home.read("out.wav"); // which the sound's samples point into
    const auto sound = platform::parseRiffImage(image).value();
    EXPECT_EQ(sound.format.bits, 16);
    // The size counts bytes, and the 16 bits checked above make two bytes a sample: at a rate of
    // 22050, one channel needs more than 22050 bytes to pass.
    EXPECT_GT(sound.samples.size(), static_cast<std::size_t>(sound.format.rate)); // more than half a second
    // Silence of the right length would pass the check above.
    EXPECT_TRUE(std::ranges::any_of(sound.samples, [](char byte) { return byte != 0; }));
}

} // namespace
} // namespace quelmar::runtime::builtin
