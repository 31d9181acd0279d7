#pragma once

class Database;

// ExtOE.hascontrats: a work has contracts when one of its publishers ("E"),
// or for a work under a particular contract one of its substituted publishers
// ("ES"), holds a contract number. Sub-publishers ("SE") never count. The
// export and the simulation recompute it before choosing their works.
namespace hrf2contractflag {

void recompute(Database& db);

} // namespace hrf2contractflag
