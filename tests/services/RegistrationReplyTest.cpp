#include "services/RegistrationReply.h"

#include <gtest/gtest.h>

namespace {

struct ReplyCase {
    TransferOutcome outcome;
    int status;
    bool registers;
};

// Only a whole answer with a 2xx status registers; the edges of the range and an answer that
// never arrived (status 0) are where a looser rule would go wrong.
TEST(RegistrationReply, OnlyAWholeAnswerWithA2xxStatusRegistersThePlayer) {
    using enum TransferOutcome;
    const ReplyCase cases[] = {
        {Completed, 200, true},  {Completed, 204, true},  {Completed, 299, true},
        {Completed, 199, false}, {Completed, 300, false}, {Completed, 404, false},
        {Completed, 500, false}, {Completed, 0, false},   {Completed, -200, false},
        {Failed, 200, false},    {Failed, 0, false},
    };
    for (const ReplyCase& c : cases)
        EXPECT_EQ(ReplyRegistersPlayer(c.outcome, c.status), c.registers)
            << (c.outcome == Completed ? "completed" : "failed") << " with status " << c.status;
}

}  // namespace
