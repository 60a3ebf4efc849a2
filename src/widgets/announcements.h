#pragma once

// The stores announce what changed; what many features show of it is shown from here, for as long as the run lasts.
void hearStoreAnnouncements();
