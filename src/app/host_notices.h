#pragma once

#include <string>

// The host's entry points for what it has to tell the player.

// A gift code was accepted. `items` is "type_id_amount", with "|" between several.
void getRedeemGift(const std::string& code, const std::string& name, const std::string& items);
void getRedeemErrorCode(int code);

void showCommonTip(const std::string& text);
void showErrorMsg(const std::string& text);
void show_register_success();
void show_register_faild();
