// Page addresses the game may hand to the desktop, and how they are handed over.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/platform/PageOpener.h"
#include "engine/platform/Platform.h"
#include "engine/testing/Harness.h"

using namespace eng;
namespace fs = std::filesystem;

TEST(PageAddresses, OnlyAbsoluteHttpAddressesWithAHostPass) {
    struct Case {
        std::string url;
        bool ok;
    };
    const Case cases[] = {
        {"https://pillarjump.example/terminos-y-condiciones/", true},
        {"http://pillarjump.example", true},
        {"HTTPS://Pillarjump.Example:8443/a?b=c&d=%20#top", true},
        {"https://[2001:db8::1]:443/", true},
        {"https://store.example/store/apps/details?id=com.example.pillarjump", true},
        {"", false},
        {"pillarjump.example/page", false},
        {"/store/apps/details", false},
        {"ftp://pillarjump.example/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://?q=1", false},
        {"https://user:secret@pillarjump.example/", false},
        {"https://pillarjump.example:0/", false},
        {"https://pillarjump.example:99999/", false},
        {"https://pillarjump.example:80a/", false},
        {"https://-pillarjump.example/", false},
        {"https://pillar..jump/", false},
        {"https://pillar_jump.example/", false},
        {"https://pillarjump.example/a b", false},
        {"https://pillarjump.example/\ttab", false},
        {"https://pillarjump.example/\nline", false},
        {std::string("https://pillarjump.example/\0nul", 31), false},
        {"https://pillarjump.example/\x7f", false},
        {"https://pillarjump.example/\xc3\xb1", false},
        {" https://pillarjump.example/", false},
        {"https://[2001:db8::zz]/", false},
        {"https://[::1", false},
        {"https://pillarjump.example/" + std::string(kMaxPageAddressLength, 'a'), false},
        {"https://p.example/" + std::string(kMaxPageAddressLength - 18, 'a'), true},
    };
    for (const Case& c : cases) EXPECT_EQ(isOpenablePageAddress(c.url), c.ok) << "'" << c.url << "'";
}

TEST(PageAddresses, TestsAndHeadlessRunsOnlyRecord) {
    Harness h;
    ASSERT_EQ(platform().pages, &h.platform().pages());
    EXPECT_TRUE(platform().pages->open("https://pillarjump.example/"));
    EXPECT_FALSE(platform().pages->open("https://pillarjump.example/ x"));
    EXPECT_EQ(h.platform().pages().opened(), std::vector<std::string>{"https://pillarjump.example/"});
    EXPECT_EQ(h.platform().pages().refused(), std::vector<std::string>{"https://pillarjump.example/ x"});
    EXPECT_TRUE(h.log().contains("Dirección de página rechazada", log::Level::Warning));

    // What the app sets up for --headless and --offscreen.
    Platform* scoped = installPlatform(nullptr);
    fs::path folder = h.platform().dataFolder() / "real";
    Platform& real = useRealPlatform(folder, {.openPages = false});
    EXPECT_NE(dynamic_cast<RecordingPageOpener*>(real.pages), nullptr);
    shutdownPlatform();
    installPlatform(scoped);
}

namespace {

// A stand-in for xdg-open that writes what it was given and where its output went.
struct FakeOpener {
    fs::path dir;
    fs::path script;
    fs::path record;
    FakeOpener() {
        dir = fs::temp_directory_path() / ("pj-opener-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        script = dir / "opener";
        record = dir / "record";
        std::ofstream(script) << "#!/bin/sh\n"
                                 "out=\"$(readlink /proc/$$/fd/1)\"\n"
                                 "err=\"$(readlink /proc/$$/fd/2)\"\n"
                                 "echo noise\n"
                                 "echo noise >&2\n"
                                 "printf '%s\\n' \"$#\" \"$1\" \"$out\" \"$err\" > \"" +
                                     record.string() + ".tmp\"\n"
                                 "mv \"" + record.string() + ".tmp\" \"" + record.string() + "\"\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    ~FakeOpener() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string waitForRecord() const {
        for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

}  // namespace

TEST(PageOpener, StartsTheOpenerWithoutAShellOutputToDevNullAndReapsIt) {
    log::Capture quiet;
    FakeOpener fake;
    RealPageOpener opener(fake.script.string());
    // Text a shell would act on: if one ran, the marker file would appear.
    fs::path marker = fake.dir / "marker";
    std::string url = "https://pillarjump.example/a;touch${IFS}" + marker.string() + "$(touch${IFS}" +
                      marker.string() + ")&b=`id`";
    ASSERT_TRUE(isOpenablePageAddress(url));
    ASSERT_TRUE(opener.open(url));
    EXPECT_EQ(fake.waitForRecord(), "1\n" + url + "\n/dev/null\n/dev/null\n");
    EXPECT_FALSE(fs::exists(marker));

    for (int i = 0; i < 500 && opener.running() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(opener.running(), 0);
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a child is left unreaped";
    EXPECT_EQ(errno, ECHILD);
}

TEST(PageOpener, RefusesBadAddressesAndReportsAMissingOpener) {
    log::Capture log;
    FakeOpener fake;
    RealPageOpener opener(fake.script.string());
    EXPECT_FALSE(opener.open("--help"));
    EXPECT_FALSE(opener.open("https://pillarjump.example/ --new-window"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(fake.record)) << "a refused address was handed over";
    EXPECT_EQ(log.texts(log::Level::Warning),
              (std::vector<std::string>{"Dirección de página rechazada: --help",
                                        "Dirección de página rechazada: https://pillarjump.example/ --new-window"}));

    RealPageOpener missing((fake.dir / "no-such-opener").string());
    EXPECT_FALSE(missing.open("https://pillarjump.example/"));
    EXPECT_TRUE(log.contains("No se pudo abrir la página", log::Level::Warning));
    EXPECT_EQ(missing.running(), 0);
}
