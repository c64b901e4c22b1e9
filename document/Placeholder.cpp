// Temporary: keeps the engine library non-empty while it is being built up.
