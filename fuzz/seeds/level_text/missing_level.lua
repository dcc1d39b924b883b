module(..., package.seeall)
function datosperfil (nivel)
local perfil =  { x={},y={}}
if nivel == 1 then
  perfil = {
    x= {0, 10, },
    y= {1, 2, }
    }
end
return perfil
end
