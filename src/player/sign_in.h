/*
 * Keeps the month's sign-in calendar as the server sent it, along with a chosen day that lasts
 * until the next calendar arrives.
 */
#pragma once

#include "base/accessors.h"
#include "base/bitmap.h"
#include "base/state.h"
#include "protocol/sign_in.h"

// The month's sign-in calendar.
class SignInData {
    SignInState calendar_;
    int m_iSignDay = 0;

public:
    static constexpr Scope scope = Scope::Player;

    void init(const SignInState& calendar) {
        calendar_ = calendar;
        // A day set for the previous calendar must not carry over to the new one.
        m_iSignDay = 0;
    }
    GETTER(getStatus, calendar_.m_iStatus)
    GETTER(getDailySignInPos, calendar_.m_iSignPos)
    GETTER(getMonth, calendar_.m_iMonth)
    ACCESSORS(getSignDay, setSignDay, m_iSignDay)
    ACCESSORS(getDailySignState, setDailySignState, calendar_.m_iSignState)

    // Days count from 1.
    int today() const { return calendar_.m_iSignPos + 1; }
    // The day counts from 1, as today() does; signFlagIndex turns it into the flag's position.
    bool isSigned(int day) const { return getBitMapStatusByIndex(calendar_.m_iStatus, signFlagIndex(day)) != 0; }
};

namespace qxdata {
inline SignInData& SignIn() { return state<SignInData>(); }
}  // namespace qxdata
