Varnolite player operation: iTunesCountAlbum
The application sends this operation to the player process; the player answers it.
