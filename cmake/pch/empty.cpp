// Only the precompiled header's carrier.
