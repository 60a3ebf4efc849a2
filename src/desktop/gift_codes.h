#pragma once

// The desktop's stand-in for the publisher's gift-code service.
void installGiftCodes();
