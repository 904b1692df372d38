// SIGINT and SIGTERM end the process whatever it is doing: the flag the frame loop reads is not enough
// when the loop never comes round to it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Platform.h"

namespace {

TEST(SignalTest, ASignalEndsAProcessThatNeverLooksAtItsFlag) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            vt::quitOnSignals();
            [[maybe_unused]] ssize_t n = write(ready[1], "r", 1);
            for (;;) pause();  // stands for a read that blocks for ever
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        kill(child, signal);
        // A guard against a hang only: the grace is a second, the guard thirty.
        int status = 0;
        bool ended = false;
        for (int i = 0; i < 3000 && !ended; ++i) {
            ended = waitpid(child, &status, WNOHANG) == child;
            if (!ended) usleep(10000);
        }
        if (!ended) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        EXPECT_TRUE(ended);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    }
}

}  // namespace
