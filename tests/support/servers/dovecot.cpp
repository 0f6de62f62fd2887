/*
 * Builds everything that a private Dovecot needs in one temporary folder: a maildir, a password
 * file, a log and a configuration filled in from a template. The constructor has all of it in
 * place before it starts the server, then waits for the server's pid file. Letters are delivered
 * and counted directly in the maildir, without asking the server. Under root, the files are given
 * to the user nobody and the server runs as that user; otherwise both belong to the caller.
 */
#include "tests/support/servers/dovecot.h"

#include "text/strings.h"

#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace quelmar::test {
namespace {

// In `<<certificate>` and `<<key>` only the inner brackets belong to the name that is replaced.
// The first one stays, and tells Dovecot to read the value from the file at that path. The empty
// chroot settings matter because only root may change a process's root directory.
constexpr std::string_view configurationTemplate = R"(
base_dir = <folder>/run
state_dir = <folder>/state
log_path = <folder>/log
protocols = pop3 submission
listen = 127.0.0.1
hostname = localhost
default_login_user = <user>
default_internal_user = <user>
default_internal_group = <group>
first_valid_uid = 1
mail_location = maildir:<folder>/Maildir
mail_max_userip_connections = 100
ssl_cert = <<certificate>
ssl_key = <<key>
auth_mechanisms = plain login
auth_failure_delay = 0
submission_relay_host = 127.0.0.1
submission_relay_port = <relay>
submission_max_mail_size = 1G
passdb {
  driver = passwd-file
  args = <folder>/passwd
}
userdb {
  driver = static
  args = uid=<user> gid=<group> home=<folder>
}
service anvil {
  chroot =
  unix_listener anvil-auth-penalty {
    mode = 0
  }
}
service pop3-login {
  chroot =
  inet_listener pop3 {
    port = <pop3>
  }
  inet_listener pop3s {
    port = <pop3s>
  }
}
service submission-login {
  chroot =
  inet_listener submission {
    port = <submission>
  }
  inet_listener submissions {
    port = <submissions>
    ssl = yes
  }
}
)";

bool isRoot() {
    return geteuid() == 0;
}

// The entry lives in storage that a later lookup may overwrite, so take what is needed from it at
// once.
const passwd& serverUser() {
    const passwd* user = isRoot() ? getpwnam("nobody") : getpwuid(geteuid());
    if (!user)
        throw std::runtime_error("Dovecot needs a user with a name");
    return *user;
}

gid_t serverGroup() {
    return isRoot() ? serverUser().pw_gid : getegid();
}

void giveToServer(const std::filesystem::path& path) {
    if (isRoot() && chown(path.c_str(), serverUser().pw_uid, serverGroup()) != 0)
        throw std::runtime_error("can't give away " + path.string());
}

// The stream is a temporary, so the file is complete and closed before it changes hands.
void writeForServer(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    giveToServer(path);
}

std::vector<std::string> commandLine(const std::filesystem::path& configurationFile) {
    std::vector<std::string> words;
    // setpriv turns into Dovecot once it has changed the user, so the child process is the server
    // itself. Without `--pdeathsig=keep`, the change of user could clear a signal set to arrive at
    // the parent's death.
    if (isRoot())
        words = {"setpriv", "--reuid=nobody", "--regid=" + std::to_string(serverGroup()), "--clear-groups",
                 "--pdeathsig=keep"};
    // With -F the master stays in the foreground; otherwise it would fork and the process being
    // watched would end.
    words.insert(words.end(), {"/usr/sbin/dovecot", "-F", "-c", configurationFile});
    return words;
}

} // namespace

Dovecot::Dovecot(const Certificate& certificate, int relayPort) {
    const auto& folder = folder_.path();
    // Parents come before their children, since create_directory makes one level only. A folder
    // that exists already is no error.
    for (const auto& path : {folder, mailbox(), mailbox() / "new", mailbox() / "cur", mailbox() / "tmp"}) {
        std::filesystem::create_directory(path);
        giveToServer(path);
    }
    writeForServer(folder / "passwd", text::concat(testAccount, ":{PLAIN}", testPassword, "\n"));
    writeForServer(folder / "dovecot.conf", configuration(certificate, relayPort));
    writeForServer(folder / "log", "");

    server_.emplace(commandLine(folder / "dovecot.conf"), ChildProcess::Options{.output = folder / "log"});
    const auto isUp = [&] { return std::filesystem::exists(folder / "run/master.pid"); };
    // The wait also ends when the process does, so a bad configuration is reported at once, with
    // the log as the reason.
    if (!eventually([&] { return !server_->isRunning() || isUp(); }) || !server_->isRunning()) {
        std::ostringstream log;
        log << std::ifstream(folder / "log").rdbuf();
        throw std::runtime_error("Dovecot did not start:\n" + log.str());
    }
}

// An orderly stop takes a second or more, and the other processes leave as soon as their master has gone.
Dovecot::~Dovecot() {
    server_->stop(SIGKILL);
}

std::string Dovecot::configuration(const Certificate& certificate, int relayPort) const {
    const std::pair<std::string_view, std::string> values[] = {
        {"<folder>", folder_.path()},
        {"<user>", serverUser().pw_name},
        {"<group>", getgrgid(serverGroup())->gr_name},
        {"<certificate>", certificate.file()},
        {"<key>", certificate.keyFile()},
        {"<relay>", std::to_string(relayPort)},
        {"<pop3>", std::to_string(pop3Port())},
        {"<pop3s>", std::to_string(pop3TlsPort())},
        {"<submission>", std::to_string(submissionPort())},
        {"<submissions>", std::to_string(submissionTlsPort())},
    };
    std::string filled(configurationTemplate);
    // The closing bracket is part of each name, so replacing `<pop3>` leaves `<pop3s>` alone.
    for (const auto& [name, value] : values)
        filled = text::replaceAll(filled, name, value);
    return filled;
}

void Dovecot::deliver(std::string_view letter) {
    // New letters are numbered in the order of the time that begins their names.
    const auto name = std::to_string(1'700'000'000 + ++delivered_) + ".test";
    // The letter is written in tmp and then renamed, so the server never finds half a letter in
    // new. The first one is called 1700000001.test.
    writeForServer(mailbox() / "tmp" / name, letter);
    std::filesystem::rename(mailbox() / "tmp" / name, mailbox() / "new" / name);
}

// The server moves letters from new to cur once it has seen them, so both folders count.
std::size_t Dovecot::letterCount() const {
    const auto count = [&](const char* part) {
        return std::distance(std::filesystem::directory_iterator(mailbox() / part), {});
    };
    return static_cast<std::size_t>(count("new") + count("cur"));
}

} // namespace quelmar::test
