#pragma once

namespace routes::summon {

// At login: starts the free draws afresh and asks the server for them.
void initRecruitModel();

}  // namespace routes::summon
