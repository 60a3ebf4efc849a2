#pragma once

#include "protocol/row_ids.h"
#include "protocol/wire.h"

enum class LuxurySign { Closed, Waiting, Taken };

struct SignInState {
    std::string m_iStatus;  // the days signed
    int m_iSignPos = 1;     // today's slot is the next one
    SignInMonthId m_iMonth = 1;
    LuxurySign m_iSignState = LuxurySign::Closed;
    FIELDS(m_iStatus, m_iSignPos, m_iMonth, m_iSignState)
};
