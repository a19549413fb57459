// The Linux platform layer's Ctrl+C handler: it deletes the files it was armed with,
// lets the compile go on and disarms itself. (The Windows layer has its own tests under
// Wine, tests/winexe.)
#include "platform.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

TEST(Platform, InterruptDeletesTheArmedFilesOnceAndTheProcessGoesOn) {
  char directory[] = "/tmp/tarn-platform-XXXXXX";
  ASSERT_NE(::mkdtemp(directory), nullptr);
  const std::string armed[] = {std::string(directory) + "/rsrc.rc",
                               std::string(directory) + "\\rsrc.res"};
  const std::string kept = std::string(directory) + "/prog.obj";
  for (const std::string& file : {armed[0], armed[1], kept}) {
    std::ofstream(tarn::platform::nativePath(file)) << "x";
  }

  tarn::platform::deleteFilesOnInterrupt({armed[0], armed[1]});
  ASSERT_EQ(::raise(SIGINT), 0);

  EXPECT_FALSE(tarn::platform::exists(armed[0]));
  EXPECT_FALSE(tarn::platform::exists(armed[1]));
  EXPECT_TRUE(tarn::platform::isFile(kept));
  struct sigaction current {};
  ::sigaction(SIGINT, nullptr, &current);
  EXPECT_EQ(current.sa_handler, SIG_DFL);

  tarn::platform::removeFile(kept);
  ::rmdir(directory);
}

}  // namespace
