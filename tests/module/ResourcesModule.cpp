// A module that carries the plug-in's resources and exports their accessor, as libfavorites.so
// does, for tests that register resources with the host's resource manager.
