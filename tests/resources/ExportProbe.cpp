// A shared library that carries nothing but the resources library, so that a test can load it the
// way the host's resource manager loads the plug-in and look for the resource accessor by name.
