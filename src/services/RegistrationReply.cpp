/*
 * Judges a registration reply by its outcome and status together.
 */
#include "services/RegistrationReply.h"

bool ReplyRegistersPlayer(TransferOutcome outcome, int status) {
    // Both ends count: 200 and 299 pass, 300 fails.
    return outcome == TransferOutcome::Completed && status >= 200 && status <= 299;
}
