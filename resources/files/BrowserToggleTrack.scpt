Varnolite player operation: BrowserToggleTrack
The application sends this operation to the player process; the player answers it.
