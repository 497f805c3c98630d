#pragma once

#include "builder/MakeHost.h"

namespace scrivlet {

/**
 * Gives this user's own folder for temporary files, "scrivlet-<uid>" inside the system's
 * temporary folder (TMPDIR honoured), created with mode 0700 when missing. A fixed name in a
 * shared folder could be planted by another user, so a folder that is a link, is no folder or
 * belongs to someone else is refused; one of ours that others may enter is closed to them.
 */
TemporaryFolder privateTemporaryFolder();

} // namespace scrivlet
