/*
 * Answers the task routes with zero counts or the shared pending calls.
 */
#include "routes/pending.h"

#include "routes/tasks.h"

void routes::tasks::openTasks() { pendingScreen(); }
int routes::tasks::getTaskCount() { return 0; }
int routes::tasks::getDoingTaskCount() { return 0; }
void routes::tasks::initTaskModel() { pendingRoute(); }
