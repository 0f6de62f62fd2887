// Times receiving beside mpop and the floor (build/bench/receive_floor), also while another program writes 800 MB to
// the same disk, and sending beside msmtp: the real program in a real window, with its default sounds, against the
// same private servers over TLS; and the memory that receiving, building and sending take. Run
// build/bench/transfer_bench; it fails when a target is missed. Writing 800 MB needs that much free room beside the
// test's home. With TMPDIR on a RAM disk, the homes, the server's mail and every program's folders are there, and
// nobody waits for a disk.

#include "platform/path.h"
#include "tests/e2e/real_account.h"
#include "text/strings.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <linux/magic.h>
#include <optional>
#include <set>
#include <sstream>
#include <sys/vfs.h>
#include <unistd.h>

namespace quelmar::test {
namespace {

// An odd count, so that `median` finds a true middle: index 5 / 2 = 2 of 0 to 4.
constexpr int rounds = 5;
// These ratios are our median divided by the other program's: 1.25 allows us a quarter more time,
// and 0.8 demands that we take a fifth less.
constexpr double slowestRatio = 1.25;
constexpr double slowestReceiveOnARamDisk = 1.0;
constexpr double slowestReceiveOnADisk = 0.8; // where mpop waits for the disk after every letter
constexpr double slowestReceiveBesideTheFloor = 1.5;
constexpr std::size_t megabyte = 1'000'000;
constexpr int writerMegabytes = 800;

using Job = std::function<void()>;
using TimedJob = std::function<double()>;

double secondsOf(const Job& job) {
    const auto start = std::chrono::steady_clock::now();
    job();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy, so that `compare` can still print the rounds in the order in which they ran.
// The list must not be empty.
double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// When the file system can't be asked, the path counts as being on a disk, and the target for a
// disk applies.
bool isOnARamDisk(const std::filesystem::path& path) {
    struct statfs disk {};
    return statfs(path.c_str(), &disk) == 0 && disk.f_type == TMPFS_MAGIC;
}

// The first figure in the file is the average of the last minute. It is only printed, to help in
// judging odd times, and is 0 when it can't be read.
double loadAverage() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

// `time` does one complete job, with its preparations and checks, but gives only the seconds of
// the measured part.
struct Peer {
    const char* name;
    std::function<double()> time;
    double slowestRatio;
};

// Each timing has the same frame: prepare, flush the disk, start the writer if one is wanted, then
// measure. `timeCommand` does this for our program, driven by keys in its window, and
// `timeProgram` for the command-line ones. `compare` runs them in turns and judges the medians.
class Transfer : public RealAccount {
protected:
    Transfer() {
        storePasswords();
        set("ESPERAPOP3", "-1");
        set("LIMITEAUTOREC", "2000000000");
    }

    /// They take turns, so that a change in the machine's load falls on all.
    static void compare(const char* job, const TimedJob& ours, const std::vector<Peer>& peers) {
        const double loadBefore = loadAverage();
        std::vector<double> ourTimes;
        std::vector<std::vector<double>> theirTimes(peers.size());
        for (int round = 0; round < rounds; ++round) {
            ourTimes.push_back(ours());
            for (std::size_t peer = 0; peer < peers.size(); ++peer)
                theirTimes[peer].push_back(peers[peer].time());
        }
        std::printf("%s, medians of %d (load %.1f to %.1f):\n  quelmar %.3f s (rounds", job, rounds, loadBefore,
                    loadAverage(), median(ourTimes));
        for (const double seconds : ourTimes)
            std::printf(" %.3f", seconds);
        std::printf(")\n");
        for (std::size_t peer = 0; peer < peers.size(); ++peer) {
            // With medians of 0.9 s for us and 1.2 s for a peer this is 0.75, which meets a target
            // of 0.80.
            const double ratio = median(ourTimes) / median(theirTimes[peer]);
            std::printf("  %s %.3f s (rounds", peers[peer].name, median(theirTimes[peer]));
            for (const double seconds : theirTimes[peer])
                std::printf(" %.3f", seconds);
            std::printf("), ratio %.2f, target %.2f\n", ratio, peers[peer].slowestRatio);
            EXPECT_LE(ratio, peers[peer].slowestRatio) << peers[peer].name;
        }
    }

    /// From the moment that the window's title names the activity until `isDone`. Leaves the program running.
    double timeCommand(const char* key, const char* activity, const std::function<bool()>& isDone) {
        startAtMainMenu();
        // What the preparations wrote goes to the disk now, so that it doesn't slow the measured
        // part. The writer starts after this, or the flush would wait for its data too.
        sync();
        startWriter();
        const ChildProcess typist({"xdotool", "key", key}, {environment});
        EXPECT_TRUE(eventually([&] { return caption().ends_with(activity); }));
        return secondsOf([&] { EXPECT_TRUE(eventually(isDone)) << screen(); });
    }

    double timeReceive() {
        // The title goes back to the bare name when the receiving is over.
        const double seconds = timeCommand("s", "Recebendo...", [&] { return caption() == "QUELMAR"; });
        endWriter();
        // The job must have deleted all that it fetched. This also leaves the mailbox empty for
        // the next job, which fills it again.
        EXPECT_EQ(dovecot.letterCount(), 0);
        return seconds;
    }

    double timeSend(const std::string& letter) {
        const auto path = platform::joinPath(outbox, "1.CPR");
        // The file holds the SMTP commands before the text. `letter` must end with a line end, so
        // that the dot that closes it stands on a line of its own.
        home.write(path, "MAIL FROM:<ana@exemplo.br>\r\nRCPT TO:<bia@exemplo.br>\r\nDATA\r\n" + letter + ".\r\n");
        // The program removes the file once the letter is sent, so its absence marks the end.
        return timeCommand("t", "Transmitindo...", [&] { return !home.files().exists(path); });
    }

    double timeOther(std::vector<std::string> command, int port) {
        // mpop and msmtp share these options. They go at the end of the command, where the shell
        // in `timeMsmtp` passes them on as well. The password comes from a command, so that nobody
        // is asked for it.
        command.insert(command.end(),
                       {"--host=localhost", "--port=" + std::to_string(port), "--tls=on", "--tls-starttls=off",
                        "--tls-trust-file=" + certificate.file().string(), std::string("--user=") + testAccount,
                        std::string("--passwordeval=echo ") + testPassword});
        return timeProgram(command);
    }

    double timeProgram(const std::vector<std::string>& command) {
        sync();
        startWriter();
        // The whole process counts here, from its start to its exit, whereas our own program is
        // already running when `timeCommand` starts the clock.
        const double seconds = secondsOf([&] { EXPECT_EQ(ChildProcess(command, {environment}).wait(), 0); });
        endWriter();
        return seconds;
    }

    /// Every letter whole, and nothing else.
    static void expectLetters(const std::filesystem::path& folder, const std::set<std::string>& letters) {
        std::set<std::string> found;
        for (const auto& file : std::filesystem::directory_iterator(folder))
            found.insert((std::ostringstream() << std::ifstream(file.path(), std::ios::binary).rdbuf()).str());
        // The sizes are compared apart because they print well. The sets go through EXPECT_TRUE,
        // since EXPECT_EQ would print the letters themselves when they differ.
        EXPECT_EQ(found.size(), letters.size());
        EXPECT_TRUE(found == letters);
    }

    // The capitals matter: the old letters that `compareReceiving` puts there end in ".qel" and
    // are left out.
    std::set<std::string> receivedLetters() const {
        std::set<std::string> received;
        for (const auto& name : home.list(inbox))
            if (name.ends_with(".QEL"))
                received.insert(home.read(platform::joinPath(inbox, name)));
        return received;
    }

    double timeFloor(const std::set<std::string>& letters) {
        const TemporaryFolder folder;
        // The floor is looked for in the folder of this benchmark's own executable, so the two
        // must be built side by side.
        const auto floor = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "receive_floor";
        const double seconds = timeProgram({floor.string(), "localhost", std::to_string(dovecot.pop3TlsPort()),
                                            testAccount, testPassword, folder.path().string()});
        EXPECT_EQ(dovecot.letterCount(), 0);
        expectLetters(folder.path(), letters);
        return seconds;
    }

    /// When asked for, another program writes to the same disk while the job runs, and the system holds what it
    /// wrote in memory for a while: a job that waits for the whole disk waits for it.
    void startWriter() {
        if (besideAWriter_)
            writer_.emplace(std::vector<std::string>{"dd", "if=/dev/zero", "of=" + writersFile().string(), "bs=1M",
                                                     "count=" + std::to_string(writerMegabytes)},
                            ChildProcess::Options{.output = home.root() / "writer.log"});
    }

    void endWriter() {
        if (!writer_)
            return;
        // The writer must have finished before its file is removed, and the file must be gone
        // before the next job, which writes the 800 MB anew.
        EXPECT_EQ(writer_->wait(), 0);
        writer_.reset();
        std::filesystem::remove(writersFile());
    }

    // Under the home's root, and so beside the folders that our program writes to.
    std::filesystem::path writersFile() const { return home.root() / "written"; }

    double timeMpop() {
        const TemporaryFolder maildir;
        // mpop doesn't make a maildir's folders by itself. Its list of letters already seen lies
        // in the same new folder, so no run skips a letter because of an earlier one.
        for (const auto* part : {"new", "cur", "tmp"})
            std::filesystem::create_directory(maildir.path() / part);
        const double seconds =
            timeOther({"mpop", "--quiet", "--auth=user", "--keep=off", "--delivery=maildir," + maildir.path().string(),
                       "--uidls-file=" + (maildir.path() / "uidls").string()},
                      dovecot.pop3TlsPort());
        EXPECT_EQ(dovecot.letterCount(), 0);
        return seconds;
    }

    double timeMsmtp(const std::string& letter, int port) {
        const auto path = home.root() / "letter";
        home.write(path.string(), letter);
        // After `sh -c SCRIPT` the next word becomes $0, here the letter's path for the
        // redirection, and the others become "$@": the options given here and those that
        // `timeOther` adds. With `exec`, msmtp takes the shell's place, and its exit code is the
        // one checked.
        return timeOther(
            {"sh", "-c", R"(exec msmtp "$@" bia@exemplo.br <"$0")", path, "--auth=login", "--from=ana@exemplo.br"},
            port);
    }

    void compareReceiving(const char* job, int lettersAlreadyThere) {
        std::vector<std::string> letters;
        letters.reserve(1000);
        // Every tenth letter is big: 100 of 420,000 bytes and 900 of 4,400 make 45.96 million, the
        // 46 MB of the job's name.
        for (int number = 0; number < 1000; ++number)
            letters.push_back(makeLetter(number, number % 10 == 0 ? 420'000 : 4'400)); // 300 KB, in base64
        const std::set<std::string> whole(letters.begin(), letters.end());
        // These only fill the folder. Their lower-case ending keeps them out of `receivedLetters`
        // and out of the clearing before each round.
        for (int number = 0; number < lettersAlreadyThere; ++number)
            home.write(platform::joinPath(inbox, std::to_string(number) + "M.qel"), "Subject: lida\r\n");
        const auto fillMailbox = [&] {
            for (const auto& letter : letters)
                dovecot.deliver(letter);
        };
        const auto ours = [&] {
            // The letters of the round before go first; otherwise they could hide that one wasn't
            // received this time. The clearing and the filling stay outside the measured time.
            for (const auto& name : home.list(inbox))
                EXPECT_TRUE(!name.ends_with(".QEL") || home.files().remove(platform::joinPath(inbox, name)));
            fillMailbox();
            const double seconds = timeReceive();
            EXPECT_TRUE(receivedLetters() == whole);
            return seconds;
        };
        const auto mpop = [&] {
            fillMailbox();
            return timeMpop();
        };
        const auto floor = [&] {
            fillMailbox();
            return timeFloor(whole);
        };
        const bool onARamDisk = isOnARamDisk(home.root());
        compare(job, ours,
                {{"mpop", mpop, onARamDisk ? slowestReceiveOnARamDisk : slowestReceiveOnADisk},
                 {"the floor", floor, slowestReceiveBesideTheFloor}});
        std::printf("  on %s\n", onARamDisk ? "a RAM disk" : "the disk");
    }

    void compareSending(const char* job, int port) {
        set("PORTASMTP", std::to_string(port));
        const auto letter = makeLetter(0, 20 * megabyte);
        compare(job, [&] { return timeSend(letter); },
                {{"msmtp", [&] { return timeMsmtp(letter, port); }, slowestRatio}});
        // Each of the 5 rounds sends one letter with our program and one with msmtp, so 10 must
        // have reached the sink, whichever port took them.
        EXPECT_EQ(sink.letters().size(), 2 * rounds);
    }

    /// A new letter that carries the file twice: once in base64, once as it is. Leaves the program running.
    void buildLetter(const std::string& attachment) {
        set("EDITOR", makeProgram("editor", R"(printf 'Segue o anexo.\n' > "$1")"));
        const auto asBase64 = home.root() / "anexo.pdf";
        const auto asItIs = home.root() / "anexo.dat";
        home.write(asBase64.string(), attachment);
        home.write(asItIs.string(), attachment);
        startAtMainMenu();
        press("e");
        see("destinatário?");
        type("bia@exemplo.br");
        press("Return");
        see("assunto da carta");
        type("Anexo");
        press("Return");
        answer("arquivo de texto a mandar ?\n$.$", "Return");
        answer("quer teclar agora", "s");
        answer("outras opções", "a");
        see("Nome do arquivo a enviar:");
        type(asBase64.string());
        press("Return");
        // Return accepts the standard conversion, base64, for the first file; the "n" further down
        // refuses it for the second, which goes as it is.
        answer("padrao (s/n) ?", "Return");
        answer("Mais arquivos (s/n) ?", "s");
        // The awaited text includes the answer just given, so that the same question asked earlier
        // can't be mistaken for this one.
        see("Mais arquivos (s/n) ?s\nNome do arquivo a enviar:");
        type(asItIs.string());
        press("Return");
        answer(asItIs.string() + "\nPosso usar a conversão padrao (s/n) ?", "n");
        answer("padrao (s/n) ? n\nMais arquivos (s/n) ?", "n");
        answer("Mais arquivos (s/n) ?n\n\nTecle ENTER", "Return");
        see("Carta preparada para envio");
        const auto names = home.list(outbox);
        const auto prepared = std::ranges::find_if(names, [](const auto& name) { return name.ends_with(".CPR"); });
        // Ends the method here when no letter was prepared, because the next line dereferences the
        // iterator.
        ASSERT_NE(prepared, names.end());
        const auto path = platform::joinPath(outbox, *prepared);
        // Base64 makes 4 bytes of 3, so both copies together take over 2.33 times the attachment:
        // more than 11.6 MB for one of 5 MB. A letter that lacked either copy would stay below
        // twice its size.
        EXPECT_GT(home.files().info(path)->size, 2 * attachment.size());
        // The search above takes the first ".CPR" that it finds, so a letter left behind could be
        // taken for the next one.
        EXPECT_TRUE(home.files().remove(path));
    }

    long peakKilobytes() const {
        std::ifstream status("/proc/" + std::to_string(programId()) + "/status");
        // The loop's condition does the work: it reads word by word up to the label of the peak
        // resident memory, which the kernel gives in kilobytes. If the label never comes, the
        // result stays 0. The program must still be running, or its status is gone.
        for (std::string word; status >> word && word != "VmHWM:";) {
        }
        long kilobytes = 0;
        status >> kilobytes;
        return kilobytes;
    }

    void comparePeaks(const char* job, const std::function<void(const std::string& letter)>& transfer) {
        transfer(makeLetter(0, 5 * megabyte));
        const long small = peakKilobytes();
        transfer(makeLetter(0, 100 * megabyte));
        std::printf("%s: peak memory %ld KB for 5 MB, %ld KB for 100 MB\n", job, small, peakKilobytes());
        // A letter that is 95 MB bigger may add less than 4 MB to the peak, which a program that
        // held the whole letter in memory would exceed.
        EXPECT_LT(peakKilobytes(), small + 4096);
    }

    bool besideAWriter_ = false;
    // Holds a process only between `startWriter` and `endWriter`; when it is empty, `endWriter`
    // has nothing to do.
    std::optional<ChildProcess> writer_;
};

TEST_F(Transfer, Receiving) {
    compareReceiving("receive 1,000 letters, 46 MB", 0);
}

TEST_F(Transfer, ReceivingIntoAFullFolder) {
    compareReceiving("receive the same into a folder of 10,000", 10'000);
}

TEST_F(Transfer, ReceivingBesideAWriter) {
    // Must be set before the comparison, as every `startWriter` in it reads this; our program and
    // its peers then all run beside a writer.
    besideAWriter_ = true;
    compareReceiving("receive the same while another program writes 800 MB", 0);
}

TEST_F(Transfer, SendingToDovecot) {
    compareSending("send 20 MB through Dovecot", dovecot.submissionTlsPort());
}

TEST_F(Transfer, SendingToAiosmtpd) {
    compareSending("send 20 MB to aiosmtpd", sink.tlsPort());
}

TEST_F(Transfer, Memory) {
    // Each of these jobs leaves the program running, as `peakKilobytes` needs.
    comparePeaks("receive", [&](const std::string& letter) {
        dovecot.deliver(letter);
        timeReceive();
    });
    comparePeaks("send", [&](const std::string& letter) { timeSend(letter); });
    comparePeaks("build", [&](const std::string& letter) { buildLetter(letter); });
}

} // namespace
} // namespace quelmar::test
