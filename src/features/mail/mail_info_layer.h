/*
 * Shows one letter, filled once from the model it is given.
 */
#pragma once

#include "protocol/mail.h"
#include "ui/screen.h"

class MailInfoLayer : public Screen {
public:
    explicit MailInfoLayer(const MailModel& mail);
};
