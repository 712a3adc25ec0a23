// The device as the game sees it, and the settings the platform services read.
#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "engine/platform/Device.h"
#include "engine/platform/PageOpener.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/testing/Harness.h"

using namespace eng;

TEST(Device, QualityIsStoredAndReadBackWithinItsLevels) {
    Harness h;
    IDevice& device = *platform().device;
    ASSERT_EQ(&device, &h.platform().device());
    EXPECT_EQ(device.kind(), DeviceKind::Desktop);
    EXPECT_FALSE(device.isIOS());
    struct Case {
        int set, read;
    };
    for (Case c : {Case{5, 5}, Case{0, 0}, Case{2, 2}, Case{9, IDevice::kHighestQuality}, Case{-3, 0}}) {
        device.setQualityLevel(c.set);
        EXPECT_EQ(device.qualityLevel(), c.read) << c.set;
    }
    DesktopDevice desktop;
    desktop.setQualityLevel(4);
    EXPECT_EQ(desktop.qualityLevel(), 4);
    desktop.setScreenSize({960, 540});
    EXPECT_EQ(desktop.safeArea(), (ScreenArea{0, 0, 960, 540}));
}

TEST(Device, TheFakeAnswersWhatTestsSet) {
    Harness h;
    FakeDevice& fake = h.platform().device();
    EXPECT_EQ(fake.screenSize(), (Vec2{540, 960}));
    EXPECT_EQ(fake.safeArea(), (ScreenArea{0, 0, 540, 960}));
    fake.setKind(DeviceKind::Handheld);
    fake.setIOS(true);
    fake.setScreenSize({1080, 2340});
    EXPECT_EQ(fake.safeArea(), (ScreenArea{0, 0, 1080, 2340}));
    fake.setSafeArea({0, 90, 1080, 2200});
    IDevice& device = *platform().device;
    EXPECT_EQ(device.kind(), DeviceKind::Handheld);
    EXPECT_TRUE(device.isIOS());
    EXPECT_EQ(device.safeArea(), (ScreenArea{0, 90, 1080, 2200}));
}

TEST(ProjectSettings, TheGameShipsAdvertAndLinkSettings) {
    ProjectSettings s = projectSettings();
    EXPECT_FALSE(s.adverts.gameId.empty());
    EXPECT_EQ(s.adverts.placements, (std::vector<std::string>{"RewardRebotes", "Rewarded_iOS"}));
    EXPECT_TRUE(isOpenablePageAddress(s.links.site + "/terminos-y-condiciones/"));
    EXPECT_TRUE(isOpenablePageAddress(s.links.store + "/store/apps/details?id=" + s.links.packageId));
    EXPECT_TRUE(checkProjectSettings(AssetLibrary::shared()->project()).empty());
}

TEST(ProjectSettings, WrongTypesAndUnopenableLinksAreFaults) {
    struct Case {
        const char* project;
        const char* fault;  // empty: none
    };
    const Case cases[] = {
        {R"({})", ""},
        {R"({"adverts": {"gameId": "1", "placements": ["A"], "testMode": false}, "links": {"site": "https://a.example"}})", ""},
        {R"({"adverts": []})", "\"adverts\" must be an object"},
        {R"({"adverts": {"gameId": 5}})", "\"adverts.gameId\" must be a string"},
        {R"({"adverts": {"placements": "RewardRebotes"}})", "\"adverts.placements\" must be an array"},
        {R"({"adverts": {"placements": [""]}})", "\"adverts.placements\" must be an array"},
        {R"({"adverts": {"testMode": "yes"}})", "\"adverts.testMode\" must be true or false"},
        {R"({"links": {"site": "www.example.com"}})", "\"links.site\" is not an http(s) address"},
        {R"({"links": {"store": "https://store.example/ x"}})", "\"links.store\" is not an http(s) address"},
        {R"({"links": {"packageId": 3}})", "\"links.packageId\" must be a string"},
    };
    for (const Case& c : cases) {
        auto faults = checkProjectSettings(Json::parse(c.project));
        if (!*c.fault) {
            EXPECT_TRUE(faults.empty()) << c.project;
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << c.project;
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}
