# Installation: the client, its desktop entry and icon.
