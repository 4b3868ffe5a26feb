#pragma once

// How the registration post ended, as far as the registration cares: whether the server's whole
// answer arrived, and with which status.
enum class TransferOutcome { Completed, Failed };

// Whether this reply registered the player with the studio's backend: only an answer that arrived
// whole with a 2xx status. A server error is an answer too, but it registered nobody; counting it
// would stop the installation from ever trying again.
bool ReplyRegistersPlayer(TransferOutcome outcome, int status);
