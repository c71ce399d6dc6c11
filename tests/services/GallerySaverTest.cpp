// The desktop gallery: where pictures go, never overwriting, and the names and folders it refuses.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <set>

#include "engine/AtomicFile.h"

#include "ServicesFixture.h"
#include "engine/Texture2D.h"
#include "platform/services/LocalGallerySaver.h"

using namespace services_testing;
using engine::services::GalleryPermission;
using engine::services::GallerySaver;
using platform::services::LocalGallerySaver;
namespace fs = std::filesystem;

namespace {

// Holds a temporary pictures folder and one small picture. Tests that save install their own
// saver, because the root folder they hand it differs from test to test.
class Gallery : public ServicesTest {
protected:
    static std::string Read(const fs::path& p) {
        // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as
        // an empty string, so a comparison with real content fails instead of throwing.
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The names in the album, temporaries included.
    std::set<std::string> Files(const std::string& album = "Brisvane") const {
        std::set<std::string> names;
        std::error_code ec;
        // The error_code forms keep a missing album from throwing: the loop is not entered and the
        // set stays empty, which is what a refused save may leave behind.
        for (fs::directory_iterator it(pictures.path() / album, ec), end; !ec && it != end; it.increment(ec))
            names.insert(it->path().filename().string());
        return names;
    }
    // A leading dot marks a temporary, so a set holding nothing but dot names has no final name in
    // it.
    static bool AnyFinalName(const std::set<std::string>& names) {
        return std::any_of(names.begin(), names.end(), [](const std::string& n) { return n[0] != '.'; });
    }
    // Builds the callback that supplies a two-file model. The buffers stand in the same order as
    // the extensions passed beside it, and the filler letter tells them apart on disk: 'm' for the
    // first, 's' for the second.
    static GallerySaver::MakeFiles Model(std::size_t small, std::size_t big) {
        // The sizes are captured by copy because the saver calls this after Model has returned.
        return [=](const std::string&) {
            return std::vector<std::vector<std::uint8_t>>{std::vector<std::uint8_t>(small, 'm'),
                                                          std::vector<std::uint8_t>(big, 's')};
        };
    }

    test_support::TempDir pictures{"services"};
    // Width and height differ, so a decoded picture with the two swapped would be noticed.
    engine::Texture2D picture{4, 3, engine::TextureFormat::RGB24};
};

TEST_F(Gallery, SavesIntoTheAlbumAndNeverOverwrites) {
    GallerySaver::Install(std::make_shared<LocalGallerySaver>(pictures.path()));
    const fs::path album = pictures.path() / "Brisvane";
    const std::string name = "brisvane-2024-3-7-9-5-2.png";
    std::ofstream(album.parent_path() / "keep.txt") << "x";
    // The same name is asked for three times. The first save gets it as it stands; the next two
    // get " (2)" and " (3)" put before the extension, so the count starts at 2.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GallerySaver::SaveImageToGallery(picture, "Brisvane", name), GalleryPermission::Granted);
    EXPECT_TRUE(fs::exists(album / name));
    EXPECT_TRUE(fs::exists(album / "brisvane-2024-3-7-9-5-2 (2).png"));
    EXPECT_TRUE(fs::exists(album / "brisvane-2024-3-7-9-5-2 (3).png"));

    // A file that was there first keeps its bytes.
    std::ofstream(album / "mine.png") << "not a picture of ours";
    // The stream that wrote mine.png was a temporary and closed at the end of its statement, so
    // the bytes are on disk before this save looks for a free name.
    EXPECT_EQ(GallerySaver::SaveImageToGallery(picture, "Brisvane", "mine.png"), GalleryPermission::Granted);
    EXPECT_EQ(Read(album / "mine.png"), "not a picture of ours");
    // Decoding the copy shows that it holds a whole picture, which the existence checks above do
    // not.
    auto decoded = engine::Texture2D::LoadPNGFile(album / "mine (2).png");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 4);
    EXPECT_EQ(decoded->height(), 3);
    EXPECT_TRUE(Logged("gallery: saved"));
}

TEST_F(Gallery, ACrashAtAnyStageLeavesNothingUnderAFinalName) {
    GallerySaver::Install(std::make_shared<LocalGallerySaver>(pictures.path()));
    // Both ways of saving, the single picture and the set of files, are failed at each of these
    // stages in turn.
    for (auto stage : {engine::AtomicFile::Stage::Open, engine::AtomicFile::Stage::Write,
                       engine::AtomicFile::Stage::Sync, engine::AtomicFile::Stage::Rename}) {
        // The hook answers true for the chosen stage alone, so the steps before it run normally
        // and the save breaks off exactly there.
        engine::AtomicFile::SetFaultHook([stage](engine::AtomicFile::Stage s) { return s == stage; });
        EXPECT_EQ(GallerySaver::SaveImageToGallery(picture, "Brisvane", "brisvane-1.png"),
                  GalleryPermission::Denied);
        EXPECT_EQ(GallerySaver::SaveFilesToGallery("Brisvane", "brisvane-1", {".mtl", ".stl"}, Model(10, 10)),
                  GalleryPermission::Denied);
        // The hook is static and would go on failing later saves, including the one after the loop
        // that has to succeed.
        engine::AtomicFile::SetFaultHook(nullptr);
        // Hidden temporaries are allowed to remain here, unlike after the full disk in the next
        // test. The number printed on failure tells which stage it was.
        EXPECT_FALSE(AnyFinalName(Files())) << static_cast<int>(stage);
    }
    // The next save takes the first names: the crashed ones left only hidden temporaries.
    EXPECT_EQ(GallerySaver::SaveImageToGallery(picture, "Brisvane", "brisvane-1.png"),
              GalleryPermission::Granted);
    EXPECT_TRUE(Files().count("brisvane-1.png"));
}

TEST_F(Gallery, AFullDiskLeavesNoFileOfTheModelAndATakenNameMovesTheWholeSet) {
    GallerySaver::Install(std::make_shared<LocalGallerySaver>(pictures.path()));
    // A file size limit plays the full disk: the small first file fits, the second does not.
    struct sigaction ignore {
    }, old{};
    // By default SIGXFSZ ends the process when a write passes the file size limit. Ignored, it
    // lets the write fail with an error that the saver can handle.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &old);
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    // Starting from a copy keeps the hard limit as it was. Only the soft limit drops, so the
    // process may raise it again without privileges.
    rlimit small = before;
    // The limit counts for each file on its own: 289 bytes stay below 1000, 5000 do not, so the
    // failure comes after the first file's bytes have fitted.
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked later, since the limit binds the whole process and should be
    // lifted before the test does anything else that may write.
    const GalleryPermission full =
        GallerySaver::SaveFilesToGallery("Brisvane", "brisvane-1", {".mtl", ".stl"}, Model(289, 5000));
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::sigaction(SIGXFSZ, &old, nullptr);
    EXPECT_EQ(full, GalleryPermission::Denied);
    EXPECT_EQ(Files(), std::set<std::string>{});  // no .mtl, and no temporary either
    EXPECT_TRUE(Logged("nothing of brisvane-1.* was stored"));

    // One file of the set already there: all of them go under the next stem, and the stem is told.
    std::ofstream(pictures.path() / "Brisvane" / "brisvane-1.stl") << "mine";
    std::string stem;
    EXPECT_EQ(
        GallerySaver::SaveFilesToGallery("Brisvane", "brisvane-1", {".mtl", ".stl"}, Model(3, 4), &stem),
        GalleryPermission::Granted);
    // Only the .stl name was taken, yet the .mtl moves as well, so the two files of a model keep
    // one stem.
    EXPECT_EQ(stem, "brisvane-1 (2)");
    EXPECT_EQ(Files(), (std::set<std::string>{"brisvane-1.stl", "brisvane-1 (2).mtl", "brisvane-1 (2).stl"}));
    EXPECT_EQ(Read(pictures.path() / "Brisvane" / "brisvane-1.stl"), "mine");
    // Four bytes of 's' show that the second buffer went to the second extension.
    EXPECT_EQ(Read(pictures.path() / "Brisvane" / "brisvane-1 (2).stl"), "ssss");
}

TEST_F(Gallery, NamesThatAreNotPlainAreRefusedAndNothingIsWritten) {
    // This root does not exist yet, so a saver that made its folders before checking the names
    // would be caught by the check at the end.
    GallerySaver::Install(std::make_shared<LocalGallerySaver>(pictures.path() / "Pictures"));
    // Pairs of album and file name. They cover parent parts, both kinds of slash, an absolute
    // album, empty names, two dots in a row, a control character and endings other than .png.
    const std::pair<std::string, std::string> bad[] = {
        {"Brisvane", "../escape.png"},
        {"..", "x.png"},
        {"a/b", "x.png"},
        {"Brisvane", "sub/x.png"},
        {"Brisvane", "x\\y.png"},
        {"", "x.png"},
        {"Brisvane", ""},
        {"Brisvane", "x..png"},
        {"Brisvane", "x\n.png"},
        {"Brisvane", "picture.jpg"},
        {"Brisvane", "noext"},
        {"/tmp", "x.png"},
    };
    for (const auto& [album, file] : bad) {
        // Cleared for each pair, so the count below shows that every refusal writes exactly one
        // line.
        log.Clear();
        EXPECT_EQ(GallerySaver::SaveImageToGallery(picture, album, file), GalleryPermission::Denied)
            << album << " / " << file;
        EXPECT_EQ(log.size(), 1u) << album << " / " << file;
    }
    EXPECT_FALSE(fs::exists(pictures.path() / "Pictures"));
    // Joined to the album, the first pair would land inside Pictures, which the line above covers.
    // Joined to the pictures folder itself, it would land here.
    EXPECT_FALSE(fs::exists(pictures.path() / "escape.png"));
}

TEST_F(Gallery, AFolderThatCannotBeMadeOrWrittenIsDenied) {
    std::ofstream(pictures.path() / "file") << "x";  // the album's place is taken by a file
    GallerySaver::Install(std::make_shared<LocalGallerySaver>(pictures.path()));
    EXPECT_EQ(GallerySaver::SaveImageToGallery(picture, "file", "a.png"), GalleryPermission::Denied);
    // Here the pictures folder lies below a regular file, so it cannot be created at all.
    GallerySaver::Install(std::make_shared<LocalGallerySaver>(pictures.path() / "file" / "below"));
    EXPECT_EQ(GallerySaver::SaveImageToGallery(picture, "Brisvane", "a.png"), GalleryPermission::Denied);
    EXPECT_EQ(log.size(), 2u);

    // Root passes over permission bits, so the saves below would succeed. The checks above have
    // already run and still count.
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind root";
    const fs::path locked = pictures.path() / "locked";
    fs::create_directories(locked);
    // Read and execute allow listing and entering but not adding an entry: in "locked" the album
    // cannot be made, while in "ro" the album exists and the picture cannot be put into it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    GallerySaver::Install(std::make_shared<LocalGallerySaver>(locked));
    EXPECT_EQ(GallerySaver::SaveImageToGallery(picture, "Brisvane", "a.png"), GalleryPermission::Denied);
    fs::create_directories(pictures.path() / "ro" / "Brisvane");
    fs::permissions(pictures.path() / "ro" / "Brisvane", fs::perms::owner_read | fs::perms::owner_exec);
    GallerySaver::Install(std::make_shared<LocalGallerySaver>(pictures.path() / "ro"));
    EXPECT_EQ(GallerySaver::SaveImageToGallery(picture, "Brisvane", "a.png"), GalleryPermission::Denied);
    // The owner gets full rights back so that whatever lies inside can be deleted along with the
    // temporary folder.
    fs::permissions(locked, fs::perms::owner_all);
    fs::permissions(pictures.path() / "ro" / "Brisvane", fs::perms::owner_all);
}

TEST_F(Gallery, ThePicturesFolderComesFromTheOverrideThenXdgThenHome) {
    const char* oldHome = std::getenv("HOME");
    const char* oldXdg = std::getenv("XDG_PICTURES_DIR");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // The values are copied at once because setenv may invalidate what getenv returned. Afterwards
    // the old pointers serve only to tell an unset variable from an empty one.
    const std::string home = oldHome ? oldHome : "";
    const std::string xdg = oldXdg ? oldXdg : "";
    const std::string config = oldConfig ? oldConfig : "";

    ::setenv("HOME", pictures.path().c_str(), 1);
    ::unsetenv("XDG_PICTURES_DIR");
    ::setenv("XDG_CONFIG_HOME", (pictures.path() / "cfg").c_str(), 1);
    // The cfg folder does not exist yet and the variable is unset, so only HOME is left to go by.
    EXPECT_EQ(LocalGallerySaver().PicturesFolder(), pictures.path() / "Pictures");
    fs::create_directories(pictures.path() / "cfg");
    // The text holds a literal $HOME, which the saver has to replace with the variable's value,
    // here the temporary folder. The comment line in front has to be passed over.
    std::ofstream(pictures.path() / "cfg" / "user-dirs.dirs")
        << "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(LocalGallerySaver().PicturesFolder(), pictures.path() / "Bilder");
    ::setenv("XDG_PICTURES_DIR", "/srv/pics", 1);
    // The user-dirs file is still in place, so this shows that the environment variable comes
    // before it.
    EXPECT_EQ(LocalGallerySaver().PicturesFolder(), fs::path("/srv/pics"));
    // The variable is still set too, and the path given to the constructor wins over it.
    EXPECT_EQ(LocalGallerySaver("/override").PicturesFolder(), fs::path("/override"));

    // A variable that was unset before is removed again, since setting it to an empty string would
    // not be the same state.
    auto restore = [](const char* key, const char* old, const std::string& value) {
        if (old)
            ::setenv(key, value.c_str(), 1);
        else
            ::unsetenv(key);
    };
    restore("HOME", oldHome, home);
    restore("XDG_PICTURES_DIR", oldXdg, xdg);
    restore("XDG_CONFIG_HOME", oldConfig, config);
}

}  // namespace
