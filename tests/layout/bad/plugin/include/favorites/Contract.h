// The contract of the fixture.
#pragma once
