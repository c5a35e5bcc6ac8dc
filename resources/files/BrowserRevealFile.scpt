Varnolite player operation: BrowserRevealFile
The application sends this operation to the player process; the player answers it.
