/*
 * Writes the account and makes the folders before any client exists, so a test can still change
 * both until its first call of client().
 */
#include "tests/support/client_fixture.h"

namespace quelmar::test {

ClientFixture::ClientFixture() {
    const Cases account = {
        {"SERVIDORPOP3", "localhost"}, {"SERVIDORSMTP", "localhost"},
        {"NOMEUSUARIO", "Ana Lima"},   {"ENDERUSUARIO", "ana@exemplo.br"},
        {"CONTAUSUARIO", "ana"},       {"EDITOR", "editor"},
        {"LEITOR", "reader"},          {"LEITORHTML", "browser"},
        {"TOCADOR", "player"},
    };
    for (const auto& [key, value] : account)
        set(key, value);
    for (const auto folder : {inbox, outbox, recycleFolder})
        EXPECT_TRUE(home.files().makeFolders(folder));
}

mail::Client& ClientFixture::client() {
    // The settings are loaded only when the client is made; a later set() changes the file, and
    // this function doesn't load it again.
    if (!client_) {
        client_.emplace(runtime(), secrets, "Oi");
        EXPECT_TRUE(mail::loadSettings(client_->storage, client_->settings));
    }
    return *client_;
}

::testing::Matcher<const std::string&> says(mail::Message message) {
    return ::testing::HasSubstr(std::string(mail::getMessageText(message)));
}

} // namespace quelmar::test
