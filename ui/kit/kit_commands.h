// The kit's own commands: the notice its lists send when their rows or
// selection change, and the null command of a control that runs none.
// Windows drop both wherever they arrive.
#pragma once

inline constexpr long UCMD_LIST_NOTICE = 20002;
inline constexpr long UCMD_NULL = 20003;
// The document command one copy sends the other's document when it has
// read its league list again after changing the leagues.
inline constexpr long UCMD_LEAGUES_CHANGED = 20004;

inline bool UIsKitNotice(long command) { return command == UCMD_LIST_NOTICE || command == UCMD_NULL; }

// How a window's DoCommand ends for a command it does not run itself: the
// kit's notices are dropped, anything else goes on to the window class it
// derives from (Base).
template <class Base>
void UPassOnCommand(Base* window, long command, void* data) {
    if (UIsKitNotice(command)) return;
    window->Base::DoCommand(command, data);
}
