/*
 * Checks that a scoped set of platform services replaces the current one and gives it back, and
 * how the data folder is chosen and created. Each test works in the temporary folder of a
 * ScopedPlatform. Environment variables belong to the whole process, so the folder test changes
 * them through a guard that undoes the change after each case.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Error.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScopedPlatform.h"

namespace fs = std::filesystem;

namespace {

// Sets or clears one environment variable and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied before anything is changed, because setenv and unsetenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the callers pass string
    // literals.
    const char* name_;
    // Without a value the variable was not set before, and the destructor removes it instead of
    // leaving it empty.
    std::optional<std::string> old_;
};

TEST(ScopedPlatform, InstallsFakesAndRestoresThePreviousSet) {
    eng::ScopedPlatform outer;
    EXPECT_EQ(&eng::platform(), &outer.services());
    EXPECT_TRUE(fs::is_directory(outer.dataFolder()));
    fs::path innerFolder;
    {
        eng::ScopedPlatform inner;
        innerFolder = inner.dataFolder();
        EXPECT_NE(innerFolder, outer.dataFolder());
        EXPECT_EQ(eng::platform().dataFolder, innerFolder);
        EXPECT_EQ(eng::platform().prefs, &inner.prefs());
        EXPECT_EQ(eng::platform().clock, &inner.clock());
        EXPECT_EQ(eng::platform().fs, &inner.fs());
        EXPECT_EQ(eng::platform().random, &inner.random());
    }
    // Ending the inner scope deletes its folder and makes the outer set current again, so scopes
    // must end in reverse order of creation.
    EXPECT_FALSE(fs::exists(innerFolder));
    EXPECT_EQ(&eng::platform(), &outer.services());
}

TEST(DataFolder, FirstSetSourceWinsAndTheFolderIsCreated) {
    eng::ScopedPlatform scratch;
    const fs::path base = scratch.dataFolder();
    const std::string flag = (base / "flag").string(), env = (base / "env").string(), xdg = (base / "xdg").string(),
                      home = (base / "home").string();
    // The flag is passed as an argument and the other three through the environment. nullopt means
    // unset, which the last row tells apart from an empty string.
    struct Case {
        const char* name;
        std::optional<std::string> flag, env, xdg, home;
        fs::path expected;
    };
    const Case cases[] = {
        {"flag over everything", flag, env, xdg, home, base / "flag"},
        {"environment over XDG", std::nullopt, env, xdg, home, base / "env"},
        {"XDG over home", std::nullopt, std::nullopt, xdg, home, base / "xdg" / "pillarjump"},
        {"home last", std::nullopt, std::nullopt, std::nullopt, home, base / "home" / ".local" / "share" / "pillarjump"},
        {"empty values count as unset", std::string(), std::string(), std::string(), home,
         base / "home" / ".local" / "share" / "pillarjump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three variables are set or cleared for every row, so the values of the machine
        // running the test cannot decide the result.
        EnvVar e("PILLARJUMP_DATA_DIR", c.env), x("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
        const fs::path folder = eng::resolveDataFolder(c.flag);
        EXPECT_EQ(folder, c.expected);
        EXPECT_TRUE(fs::is_directory(folder));
    }
}

TEST(DataFolder, UncreatableFolderIsAnIoError) {
    eng::ScopedPlatform scratch;
    // A regular file stands where a parent folder is needed, so creating a folder beneath it fails
    // whatever the user's permissions.
    const fs::path blocker = scratch.dataFolder() / "file";
    std::ofstream(blocker) << "x";
    EXPECT_THROW(eng::resolveDataFolder((blocker / "sub").string()), eng::IoError);
}

}  // namespace
