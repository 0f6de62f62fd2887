/*
 * Tries FileSystem on a private home: how paths and names are translated, and how writes take
 * effect. A write goes to a hidden file whose name starts with ".quelmar-" and appears under its
 * own name at commit, so an interrupted one leaves just that hidden file. Children killed in
 * mid-write make such leftovers, and a second FileSystem over the same folders plays the next run,
 * which sweeps them when it first lists or writes in the folder.
 */
#include "platform/file_system.h"
#include "platform/path.h"
#include "tests/support/cases.h"
#include "tests/support/full_disk.h"
#include "tests/support/private_home.h"
#include "text/strings.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace quelmar::platform {
namespace {

using testing::ElementsAre;

struct Files : testing::Test {
    /// Of the folder "c:/in", where "old.qel" is.
    void expectOneLeftoverThatTheNextRunSweeps(const std::string& trace) const {
        // This look must come before nextRun lists the folder, since that listing deletes the
        // leftover. The last look, past FileSystem, shows that the file is really gone and not
        // merely left out of the names.
        EXPECT_THAT(home.list("c:/in"), ElementsAre(testing::StartsWith(".quelmar-"), "old.qel")) << trace;
        const FileSystem nextRun(folders);
        EXPECT_THAT(*nextRun.listNames("c:/in"), ElementsAre("old.qel")) << trace;
        EXPECT_THAT(home.list("c:/in"), ElementsAre("old.qel")) << trace;
    }

    // Declared before the two references, which are initialized from it.
    test::PrivateHome home;
    const FileSystem& files = home.files();
    const Folders& folders = home.folders();
};

TEST_F(Files, PathsLeadToTheDriveTheShippedDataOrLinux) {
    for (const auto& [path, native] :
         CasesOf<std::string_view, std::string>{{R"(C:\zelvin\cartas\)", folders.driveC + "/zelvin/cartas"},
                                                {R"(c:/zelvin\som\x.wav)", folders.program + "/som/x.wav"},
                                                {R"(\zelvin\ustanitts\x.y)", folders.program + "/ustanitts/x.y"},
                                                {R"(c:\zelvin\sombra)", folders.driveC + "/zelvin/sombra"},
                                                {R"(/usr\share)", "/usr/share"},
                                                {R"(\usr\share)", "/usr/share"},
                                                {"ação.txt"_l1, folders.start + "/ação.txt"},
                                                {"~/Documentos", folders.home + "/Documentos"},
                                                {R"(~\a\b.txt)", folders.home + "/a/b.txt"},
                                                {"~", folders.home},
                                                {"~ana/x", folders.start + "/~ana/x"},
                                                {"a/~/b", folders.start + "/a/~/b"},
                                                {"a#U{2F}..#X{2F}b", folders.start + "/a#U{2F}..#X{2F}b"},
                                                {std::string_view("a\0b", 3), ""},
                                                {"", ""}})
        EXPECT_EQ(files.nativePath(path), native) << path;
}

TEST_F(Files, NamesMatchWithoutRegardToCaseAsTheFolderChanges) {
    home.write(R"(c:\Cartas\Ação.QEL)"_l1, "um");
    EXPECT_EQ(home.read(R"(c:\CARTAS\AÇÃO.qel)"_l1), "um");
    // Refused at once, before any commit, because the existing name differs only in case.
    EXPECT_TRUE(files.createNew(R"(c:\cartas\ação.qel)"_l1).failedWith(Error::AlreadyExists));

    // Asking before the rename gives FileSystem the chance to remember the folder's old names, so
    // the next two answers are right only if it notices the change.
    EXPECT_FALSE(files.exists(R"(c:\cartas\xM.QEL)"));
    std::filesystem::rename(folders.driveC + "/Cartas/Ação.QEL", folders.driveC + "/Cartas/xM.qel");
    EXPECT_TRUE(files.exists(R"(c:\cartas\xM.QEL)"));
    EXPECT_FALSE(files.exists(R"(c:\cartas\ação.qel)"_l1));
}

TEST_F(Files, EveryListedNameOpens) {
    // Each file holds its own native name, so reading back whatever was listed must yield exactly
    // this set. It has characters outside Latin-1, a byte that is not valid UTF-8, a backslash, a
    // line break and a name that looks like an escape itself.
    const std::string names[] = {"中文.txt", "caf\xE9", "a\\b", "#U{4E2D}", "line\nbreak", "maçã"};
    for (const auto& name : names)
        std::ofstream(folders.start + "/" + name) << name;
    // Neither the hidden file nor the folder may be listed: their contents are not among the
    // expected ones.
    home.write(".hidden", "");
    home.write("folder/inner", "");

    std::vector<std::string> contents;
    for (const auto& name : *files.listNames(files.startDirectory()))
        contents.push_back(home.read(name));
    EXPECT_THAT(contents, testing::UnorderedElementsAreArray(names));
}

TEST(FileNames, AreShownInTheirNearestLatin1Spelling) {
    for (const auto& [native, shown] : Cases{{"it’s – 5 €.txt", "it's - 5 EUR.txt"},
                                             {"中文.txt", "??.txt"},
                                             {"Jose\u0301 e a\u0303o", "José e ão"_l1},
                                             {"caf\xE9 \xFF", "café ÿ"_l1},
                                             {"line\nbreak\x7F", "line?break?"},
                                             {"a\\b#U{41}#X{41}", "a\\b#U{41}#X{41}"},
                                             {"maçã #1", "maçã #1"_l1}})
        EXPECT_EQ(displayName(fromNativeName(native)), shown) << native;
}

TEST_F(Files, NothingCountsUntilItIsCommitted) {
    home.write("old", "old");
    const std::string large(100'000, 'x');
    // Each returned file is destroyed at the end of its statement without a commit, which must
    // remove its hidden file as well.
    files.createNew("new")->write(large);
    files.replace("old")->write(large);
    files.append("old")->write(large);

    EXPECT_THAT(home.list("."), ElementsAre("old"));
    EXPECT_EQ(home.read("old"), "old");
}

using Create = std::function<Result<OutputFile>(const FileSystem&)>;

/// Begins a write in a child process, which is killed with the file still open, as kill -9 ends the program mid-write.
void killWhileWriting(const FileSystem& files, const Create& create, std::string_view bytes) {
    const auto child = fork();
    if (child == 0) {
        auto file = create(files);
        file->write(bytes);
        // The signal cannot be caught, so the destructor of the open file never runs in the child
        // and the hidden file stays behind.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Also proves that the child came as far as raise; an earlier crash would show another signal.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

bool isHiddenName(const std::string& name) {
    return name.starts_with('.');
}

TEST_F(Files, AWriteKilledAtAnyPointLeavesNoCutFileUnderANameAndTheNextRunSweepsIt) {
    const std::pair<std::string_view, Create> ways[] = {
        {"new", [](const FileSystem& disk) { return disk.createNew("c:/in/new.qel"); }},
        {"unique", [](const FileSystem& disk) { return disk.createUnique("c:/in", "QEL", ".txt"); }},
        {"replacing", [](const FileSystem& disk) { return disk.replace("c:/in/old.qel"); }},
        {"adding to", [](const FileSystem& disk) { return disk.append("c:/in/old.qel"); }},
        {"hidden", [](const FileSystem& disk) { return disk.createHidden("c:/in"); }},
    };
    const std::string whole(300'000, 'x');
    home.write("c:/in/old.qel", "old");
    // Each of the 20 kills must find the folder swept after the one before, or more than one
    // leftover would be counted. The last cut writes all the bytes and still changes nothing, as
    // the commit is missing.
    for (const auto& way : ways)
        for (const std::size_t cut : {std::size_t{0}, std::size_t{1000}, std::size_t{100'000}, whole.size()}) {
            killWhileWriting(files, way.second, std::string_view(whole).substr(0, cut));
            expectOneLeftoverThatTheNextRunSweeps(text::concat(way.first, " cut at ", std::to_string(cut)));
        }
    EXPECT_EQ(home.read("c:/in/old.qel"), "old");
}

TEST_F(Files, TheFirstWriteInAFolderSweepsButPassesByWhatARunBesideIsWriting) {
    ASSERT_TRUE(files.makeFolders("c:/out"));
    killWhileWriting(
        files, [](const FileSystem& disk) { return disk.createNew("c:/out/a.qel"); }, "cut");
    // Its writer is this process, which is still running, whereas the writer of the first hidden
    // file is dead.
    auto live = files.createNew("c:/out/b.qel");
    live->write("whole");
    ASSERT_EQ(home.list("c:/out").size(), 2U);

    const FileSystem nextRun(folders);
    EXPECT_TRUE(nextRun.writeFile("c:/out/c.qel", ""));
    // The one left belongs to the live writer, whose commit below would have nothing to put in
    // place if the sweep had taken it.
    EXPECT_EQ(std::ranges::count_if(home.list("c:/out"), isHiddenName), 1);
    EXPECT_TRUE(live->commit());
    EXPECT_THAT(home.list("c:/out"), ElementsAre("b.qel", "c.qel"));
}

TEST_F(Files, ANewFileNeverReplacesOneThatTookItsNameMeanwhile) {
    home.write("c:/in/old.qel", "old");
    auto file = files.createNew("c:/in/a.qel");
    auto unique = files.createUnique("c:/in", "QEL", ".txt");
    unique->write("scratch");
    // Takes the name, in other case, after createNew found it free, so the commit has to check
    // again.
    home.write("c:/in/A.QEL", "theirs");
    EXPECT_TRUE(file->commit().failedWith(Error::AlreadyExists));
    EXPECT_TRUE(unique->commit());
    EXPECT_THAT(home.list("c:/in"), ElementsAre("A.QEL", testing::MatchesRegex("QEL......\\.txt"), "old.qel"));
    EXPECT_EQ(home.read(unique->path()), "scratch");
}

TEST_F(Files, FilesWrittenForALaterSyncAreThereAndTheSyncFailsWhenOneIsGone) {
    ASSERT_TRUE(files.makeFolders("c:/a"));
    std::vector<std::string> written;
    // The paths lie in two folders, "c:/a" and the start folder.
    for (const auto* path : {"c:/a/1", "c:/a/2", "3"}) {
        auto file = files.createNew(path);
        file->write(path);
        EXPECT_TRUE(file->commit(platform::Sync::Soon));
        written.emplace_back(path);
    }
    EXPECT_TRUE(files.syncFiles(written));
    EXPECT_EQ(home.read("c:/a/2"), "c:/a/2");
    // One missing file is enough to make the whole sync fail, though the other two are still
    // there.
    EXPECT_TRUE(files.remove("c:/a/1"));
    EXPECT_FALSE(files.syncFiles(written));
}

TEST_F(Files, AFullDiskIsReportedAndHarmsNothing) {
    home.write("old", "old");
    const test::FullDisk full(5);
    EXPECT_TRUE(files.writeFile("old", "a longer text").failedWith(Error::DiskFull));
    auto appended = files.append("old");
    // The result of the write is passed over, because the commit must report its failure anyway.
    appended->write("a longer text");
    EXPECT_TRUE(appended->commit().failedWith(Error::DiskFull));

    // The appending file object still exists here, so a failed commit must have removed its hidden
    // file already.
    EXPECT_THAT(home.list("."), ElementsAre("old"));
    EXPECT_EQ(home.read("old"), "old");
}

TEST_F(Files, RenamingNeverReplaces) {
    home.write("a", "1");
    home.write("B", "2");
    // "b" is taken by "B", since names that differ only in case are the same name.
    EXPECT_TRUE(files.rename("a", "b").failedWith(Error::AlreadyExists));
    EXPECT_TRUE(files.rename("a", "c"));
    EXPECT_THAT(home.list("."), ElementsAre("B", "c"));
}

TEST_F(Files, WhatIsCreatedIsPrivate) {
    using std::filesystem::perms;
    ASSERT_TRUE(files.makeFolders(R"(c:\a\b)"));
    ASSERT_TRUE(files.writeFile(R"(c:\a\b\file)", ""));
    // The parent folder, made along the way, must be as private as the one asked for.
    EXPECT_EQ(std::filesystem::status(folders.driveC + "/a").permissions(), perms::owner_all);
    EXPECT_EQ(std::filesystem::status(folders.driveC + "/a/b/file").permissions(),
              perms::owner_read | perms::owner_write);
}

} // namespace
} // namespace quelmar::platform
