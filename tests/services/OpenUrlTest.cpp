// Only web and store links reach the system's link handler.
#include "ServicesFixture.h"
#include "engine/Application.h"

using namespace services_testing;
using engine::Application;

namespace {

// Checks which addresses Application::OpenURL hands to the system. RecordOpenedUrls puts a
// recorder in place of the real handler, so links that pass collect in opened and no browser
// starts. A link that passes leaves no log line, and a refused one leaves exactly one.
class OpenUrl : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        RecordOpenedUrls();
    }
};

TEST_F(OpenUrl, WebAndStoreLinksPassAndEverythingElseIsRefusedWithALogLine) {
    // The scheme is matched without regard to case, as the HTTPS entry shows.
    const std::vector<std::string> pass = {
        "https://brisvane.example/privacy",           "http://brisvane.example",
        "HTTPS://Brisvane.example/Privacy",           "market://details?id=com.brisvane.turnery",
        "amzn://apps/android?p=com.brisvane.turnery", "itms-apps://itunes.apple.com/app/id123",
    };
    for (const std::string& url : pass) {
        log.Clear();
        Application::OpenURL(url);
        EXPECT_TRUE(log.empty()) << url;
    }
    // Compared as a whole list: each link arrives once, in order and with its spelling unchanged.
    EXPECT_EQ(opened, pass);

    // A known scheme is not enough: "https:relative" and "market:" lack the two slashes, and a
    // line break spoils an otherwise good address.
    const std::vector<std::string> refuse = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "/usr/bin/xterm",
        "--help",
        "ftp://host/file",
        "brisvane.example/privacy",
        "https:relative",
        "market:",
        "https://brisvane.example/\nforged log line",
        "smb://share",
    };
    for (const std::string& url : refuse) {
        log.Clear();
        Application::OpenURL(url);
        ASSERT_EQ(log.size(), 1u) << url;
        EXPECT_NE(log.Texts()[0].find("refused"), std::string::npos) << url;
        // The refused address may itself hold a line break, which must not split the log line in
        // two.
        EXPECT_EQ(log.Texts()[0].find('\n'), std::string::npos) << url;
    }
    EXPECT_EQ(opened.size(), pass.size());
}

}  // namespace
