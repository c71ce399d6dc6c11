/*
 * Gives a test an empty directory of its own in the system's temp folder; suite, test and process
 * id in the name keep parallel runs apart. The destructor removes it, ignoring errors.
 */
#include "audio_engine/AudioTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace audio_test {

TempDir::TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "audio";
    path_ =
        std::filesystem::temp_directory_path() / ("turnery-audio-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace audio_test
