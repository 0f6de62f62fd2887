// The least that receiving a mailbox can take: a bare program, without a window, that speaks the dialogue of our
// receiving over TLS (the same commands, pipelined in the same way, which the server must allow) and writes the same
// files with the same syncs: each letter beside the others, named once whole, and every one of them and their folder
// on the disk before the QUIT that deletes them. transfer_bench times it beside our receiving and mpop, so that their
// figures say how close they come to it.
//
//     receive_floor HOST PORT ACCOUNT PASSWORD FOLDER
//
// The server's certificate must be trusted (SSL_CERT_FILE will do).

#include <openssl/ssl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

/// As in our receiving.
constexpr int lettersAhead = 32;
constexpr std::uint64_t bytesAhead = std::uint64_t{1024} * 1024;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "receive_floor: %s\n", what);
    std::exit(1);
}

int connectTo(const char* host, const char* port) {
    addrinfo* found = nullptr;
    const addrinfo wanted{.ai_socktype = SOCK_STREAM};
    if (getaddrinfo(host, port, &wanted, &found) != 0)
        fail("no such host");
    for (const addrinfo* each = found; each; each = each->ai_next) {
        const int socket = ::socket(each->ai_family, each->ai_socktype | SOCK_CLOEXEC, 0);
        if (socket >= 0 && connect(socket, each->ai_addr, each->ai_addrlen) == 0) {
            const int noDelay = 1; // as our receiving has it
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
            freeaddrinfo(found);
            return socket;
        }
        if (socket >= 0)
            close(socket);
    }
    fail("no connection");
}

/// Lines over TLS, read in blocks as our receiving reads them.
class Session {
public:
    Session(const char* host, const char* port) : context_(SSL_CTX_new(TLS_client_method())) {
        SSL_CTX_set_verify(context_, SSL_VERIFY_PEER, nullptr);
        SSL_CTX_set_default_verify_paths(context_);
        SSL_CTX_set_read_ahead(context_, 1);
        tls_ = SSL_new(context_);
        SSL_set_fd(tls_, connectTo(host, port));
        SSL_set1_host(tls_, host);
        SSL_set_tlsext_host_name(tls_, host);
        if (SSL_connect(tls_) != 1)
            fail("no TLS");
    }

    void send(const std::string& commands) {
        if (SSL_write(tls_, commands.data(), static_cast<int>(commands.size())) <= 0)
            fail("send");
    }

    /// With its line end.
    std::string_view readLine() {
        for (;;) {
            if (const auto end = unread_.find('\n'); end != std::string_view::npos) {
                const auto line = unread_.substr(0, end + 1);
                unread_.remove_prefix(end + 1);
                return line;
            }
            buffer_.erase(0, buffer_.size() - unread_.size());
            const auto kept = buffer_.size();
            buffer_.resize(kept + 16384);
            const int count = SSL_read(tls_, buffer_.data() + kept, 16384);
            if (count <= 0)
                fail("lost");
            buffer_.resize(kept + static_cast<std::size_t>(count));
            unread_ = buffer_;
        }
    }

    std::string_view reply() {
        const auto line = readLine();
        if (!line.starts_with('+'))
            fail("refused");
        return line;
    }

    /// Hands each line of a multi-line reply, as a letter file has it, to `take`.
    template <typename Take>
    void readLines(Take take) {
        for (auto line = readLine(); line != ".\r\n"; line = readLine()) {
            if (line.starts_with(".."))
                line.remove_prefix(1);
            line.remove_suffix(line.ends_with("\r\n") ? 2 : 1);
            take(line.substr(0, line.find_last_not_of(' ') + 1));
        }
    }

private:
    SSL_CTX* context_;
    SSL* tls_;
    std::string buffer_;
    std::string_view unread_;
};

/// Written beside the letters, and named once whole, never over another file.
std::string saveLetter(const std::string& folder, const std::string& text, int number) {
    std::string beside = folder + "/.floor-XXXXXX";
    const int file = mkostemp(beside.data(), O_CLOEXEC);
    if (file < 0 || write(file, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        fail("write");
    sync_file_range(file, 0, 0, SYNC_FILE_RANGE_WRITE);
    if (close(file) != 0)
        fail("close");
    auto name = folder + "/" + std::to_string(number) + ".QEL";
    if (renameat2(AT_FDCWD, beside.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) != 0)
        fail("rename");
    return name;
}

void syncAll(const std::vector<std::string>& paths, const std::string& folder) {
    for (const auto& path : paths) {
        const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0 || fdatasync(file) != 0)
            fail("sync");
        close(file);
    }
    const int entries = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (entries < 0 || fsync(entries) != 0)
        fail("sync folder");
    close(entries);
}

/// The numbers of a reply such as "+OK 2 320".
std::vector<long> numbersIn(std::string_view reply) {
    const std::string text(reply);
    std::vector<long> numbers;
    for (const char* next = text.c_str(); *next != '\0';) {
        char* end = nullptr;
        if (*next >= '0' && *next <= '9')
            numbers.push_back(std::strtol(next, &end, 10));
        next = end ? end : next + 1;
    }
    return numbers;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fputs("usage: receive_floor HOST PORT ACCOUNT PASSWORD FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[5];
    Session server(argv[1], argv[2]);
    server.reply();
    server.send(std::string("USER ") + argv[3] + "\r\n");
    server.reply();
    server.send(std::string("PASS ") + argv[4] + "\r\n");
    server.reply();
    server.send("STAT\r\n");
    const auto count = static_cast<int>(numbersIn(server.reply()).at(0));
    server.send("CAPA\r\n");
    server.reply();
    bool pipelines = false;
    server.readLines([&](std::string_view line) { pipelines = pipelines || line == "PIPELINING"; });
    if (!pipelines)
        fail("the server doesn't pipeline");

    server.send("LIST\r\n"); // the sizes, which a receive would judge
    server.reply();
    std::vector<std::uint64_t> sizes(static_cast<std::size_t>(count) + 1);
    server.readLines([&](std::string_view line) { // "2 320"
        if (const auto numbers = numbersIn(line); numbers.size() == 2 && numbers[0] > 0 && numbers[0] <= count)
            sizes.at(static_cast<std::size_t>(numbers[0])) = static_cast<std::uint64_t>(numbers[1]);
    });
    const auto sizeOf = [&](int number) { return sizes.at(static_cast<std::size_t>(number)); };

    // Each letter is asked for ahead, and deleted with the next command once it is saved: the replies come in the order
    // of the commands, a deletion's in one line and a letter's with its text.
    std::vector<std::string> saved;
    std::string letter;
    std::string held;
    std::deque<char> replies; // 'D' or 'R'
    int heldDeletions = 0;
    int nextToAsk = 1;
    std::uint64_t bytesOnTheirWay = 0; // of the letters asked ahead, beside the one being written
    const auto ask = [&](std::string& commands) {
        commands += "RETR " + std::to_string(nextToAsk++) + "\r\n";
        replies.push_back('R');
    };
    for (int number = 1; number <= count; ++number) {
        std::string commands = std::exchange(held, {});
        replies.insert(replies.end(), std::exchange(heldDeletions, 0), 'D');
        if (nextToAsk == number)
            ask(commands); // too big to have been asked ahead
        else
            bytesOnTheirWay -= sizeOf(number);
        while (nextToAsk <= std::min(count, number + lettersAhead) &&
               bytesOnTheirWay + sizeOf(nextToAsk) <= bytesAhead) {
            bytesOnTheirWay += sizeOf(nextToAsk);
            ask(commands);
        }
        if (!commands.empty())
            server.send(commands);
        for (char kind = 'D'; kind == 'D'; replies.pop_front()) {
            kind = replies.front();
            server.reply();
        }
        letter.clear();
        server.readLines([&](std::string_view line) {
            letter += line;
            letter += "\r\n";
        });
        saved.push_back(saveLetter(folder, letter, number));
        held += "DELE " + std::to_string(number) + "\r\n";
        ++heldDeletions;
    }
    syncAll(saved, folder);
    server.send(held + "QUIT\r\n");
    for (int reply = 0; reply <= heldDeletions + static_cast<int>(replies.size()); ++reply)
        server.reply();
}
