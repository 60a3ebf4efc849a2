#pragma once

// Every purchase of a product starts here: the server's go-ahead leads to `sendSdkBuy`.
void checkSdkBuy(int depositIndex);

// Asks for confirmation, and pays from the wallet.
void sendSdkBuy(int depositIndex);

// The same for the channel whose players confirm each purchase by its product and price.
void showBuyConfirm(int depositIndex);

// Opens the platform's store of the wallet's currency.
void sendYueNanBuy();
