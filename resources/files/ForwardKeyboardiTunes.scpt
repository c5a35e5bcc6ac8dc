Varnolite player operation: ForwardKeyboardiTunes
The application sends this operation to the player process; the player answers it.
