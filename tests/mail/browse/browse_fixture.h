#pragma once

#include "mail/browse/browse_loop.h"
#include "platform/path.h"
#include "tests/support/client_fixture.h"
#include "text/strings.h"

namespace quelmar::test {

using mail::LetterKind;
using mail::Message;
using runtime::Key;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class BrowseFixture : public ClientFixture {
protected:
    /// Each letter arrives a minute after the one before it.
    void add(std::string_view name, std::string_view bytes, std::string_view folder = inbox) {
        auto file = home.files().replace(platform::joinPath(folder, name));
        file->write(bytes);
        file->setModified(desktop.startTime + std::chrono::minutes(++arrivals_));
        ASSERT_TRUE(file->commit(platform::Sync::Later));
    }

    static std::string letter(std::string_view from, std::string_view subject, std::string_view body = "texto") {
        return text::concat("From: ", from, "\r\nTo: eu@x\r\nSubject: ", subject, "\r\n\r\n", body, "\r\n");
    }

    void addThreeLetters() {
        add("a.QEL", letter("\"Ana Paz\" <ana@x>", "um"));
        add("bM.qel", letter("Beto <beto@x>", "dois"));
        add("c.QEL", letter("cris@x", "tres"));
    }

    static std::string inInbox(std::string_view name) { return platform::joinPath(inbox, name); }

    /// Runs a browse on the keys typed so far, and a last Esc.
    void browse(LetterKind kind = LetterKind::Received) {
        desktop.type(Key::Esc);
        mail::browseLetters(client(), {kind});
    }

    /// The subjects on the screen, parted by commas.
    std::string listed() {
        std::string subjects;
        for (int number = 3; number <= 17 && !row(number).empty(); ++number)
            subjects += (subjects.empty() ? "" : ",") + row(number).substr(30);
        return subjects;
    }

    /// Steps of the script: each is checked when the program waits for the next key.
    void expectListed(const std::string& subjects) {
        desktop.then([this, subjects] { EXPECT_EQ(listed(), subjects); });
    }

    void expectHeard(const testing::Matcher<const std::string&>& matcher) {
        desktop.then([this, matcher] { EXPECT_THAT(desktop.takeHeard(), matcher); });
    }

    void forgetHeard() { expectHeard(testing::_); }

private:
    int arrivals_ = 0;
};

} // namespace quelmar::test
