Varnolite player operation: GetRunningiTunesVersion
The application sends this operation to the player process; the player answers it.
